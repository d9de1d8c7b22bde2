#pragma once
// The menu's roster of fighters: the twenty characters, the unlocked ones selectable, the selected
// one marked. Unlocking is done in the arenas' roster (coins or videos); here the player picks.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Image;
class SceneObject;
class Text;
}  // namespace kd

namespace kd::content::start {

class Builder;

class Menuroster : public ComponentOf<Menuroster> {
public:
    struct Card {
        Ref<Image> face;
        Ref<Text> caption;
        Ref<SceneObject> lock;
    };
    std::vector<Card> cards;  // card k: character k + 1

    void Select(int character);
    void Refresh();
    bool receive(std::string_view op) override;

protected:
    void onEnable() override { Refresh(); }
};

// The page (hidden until its control opens it).
SceneObject& buildMenuRoster(Builder& b, SceneObject& root);

}  // namespace kd::content::start
