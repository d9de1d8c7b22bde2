#pragma once
// Scene scripts of the roster screen, presentation only: each tile shows whether its character is
// locked, chosen or looked at, and what it costs; the coin purchase control is shown for the entry
// looked at only; the current character's name and figures are written beside its model; the
// showroom with the models is on only while the roster is open.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Image;
class SceneObject;
class Text;
}  // namespace kd
class Characterunlock;
class Characterscontainer;

namespace kd::content {

class Rostertile : public ComponentOf<Rostertile> {
public:
    Ref<Characterunlock> entry;
    Ref<Characterscontainer> roster;
    Ref<SceneObject> lockedLook;  // dimmer, lock and price badge
    Ref<SceneObject> chosenRing;  // the selected character
    Ref<Image> frame;             // lights up for the entry looked at
    Ref<Text> price;              // the badge's price or video count
    Ref<SceneObject> purchase;    // the entry's buy control, in the roster's action area
    Ref<Text> purchasePrice;
    Ref<Image> purchaseFace;  // the buy control's face, greyed while the price is out of reach
    glm::vec4 purchaseColour{1.0f};

    void remapRefs(const RefRemap& m) override;

protected:
    void onAfterFrame() override;
};

class Rosterinfo : public ComponentOf<Rosterinfo> {
public:
    struct Character {
        std::string name;
        std::string kind;  // "HEAVY  ·  MALE"
        int health = 0;
        int power = 0;
    };
    Ref<Characterscontainer> roster;
    Ref<Text> name;
    Ref<Text> kind;
    Ref<Text> figures;
    std::vector<Character> characters;  // element k: character k + 1

    void remapRefs(const RefRemap& m) override;

protected:
    void onAfterFrame() override;
};

// While the roster is open: the showroom on, and the other interface surfaces (the match's HUD, the
// kick meter) put away, so the roster and its model have the screen to themselves.
class Showroomswitch : public ComponentOf<Showroomswitch> {
public:
    Ref<SceneObject> showroom;
    void remapRefs(const RefRemap& m) override { m(showroom); }

protected:
    void onEnabled() override;
    void onDisabled() override;
    // A surface that comes up meanwhile (the kick meter, when the turn comes) goes away too.
    void onAfterFrame() override { putAwayOthers(); }

private:
    void putAwayOthers();
    std::vector<Ref<Component>> putAway_;
};

}  // namespace kd::content
