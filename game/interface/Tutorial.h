#pragma once
// The upgrade tutorial: on four fixed levels it darkens the screen, leaves one upgrade button
// usable, points at it, blocks kicking and tops the coins up to its price; buying that upgrade ends
// the lesson. Health is taught on levels 2 and 8, power on 3 and 6; on other levels the component
// removes itself at the start of the match.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class Button;
class SceneObject;
}  // namespace kd

class Tutorial : public kd::ComponentOf<Tutorial> {
public:
    kd::Ref<kd::Button> Helathupgradebutton;
    kd::Ref<kd::Button> Powerupgradebutton;
    kd::Ref<kd::SceneObject> Healthupgradeset;
    kd::Ref<kd::SceneObject> Powerupgradeset;
    kd::Ref<kd::SceneObject> Blackimg;

    // The tutorial registered by the current arena, or nullptr.
    static Tutorial* Instance() { return _instance.get(); }

    void Checknow();
    void Healthupgradepurchased();
    void Powerupgradepurchased();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    static inline kd::EngineRef<Tutorial> _instance;

    void startLesson();
    // Both buttons put out of use and out of sight, the overlay and `hint` hidden, kicking allowed.
    void endLesson(kd::SceneObject* hint);
};
