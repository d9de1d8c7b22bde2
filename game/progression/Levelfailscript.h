#pragma once
// The level-fail screen: Retry shows after 3 s and reloads the arena; a rewarded video gives a
// second chance in the same match.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

class Levelfailscript : public kd::ComponentOf<Levelfailscript> {
public:
    static inline kd::EngineRef<Levelfailscript> instance;

    kd::Ref<kd::SceneObject> retrybutton;
    bool Isvideowatched = false;

    static constexpr float Retrydelay = 3.0f;

    void Retrybuttonclicked();
    void GetExtrakickbuttonclicked();
    void WatchVideoSuccess() { Isvideowatched = true; }

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    void Enablebuttonnow();
};
