#pragma once
// A volume control of the settings page, beside the music or the sound switch: quieter and louder
// buttons and a bar of Database::Volumesteps steps. A change is stored at once and heard at once: the
// level goes to the mixer's music or effects bus. The switch still mutes; the volume sets how loud
// it plays when it is on.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Engine;
class Image;
class Text;
}  // namespace kd

class Volumecontrol : public kd::ComponentOf<Volumecontrol> {
public:
    kd::AudioBus Bus = kd::AudioBus::Effects;  // Music: the music volume; Effects: every other sound
    kd::Ref<kd::Image> Levelbar;               // filled to the level
    kd::Ref<kd::Text> Leveltext;               // the level as a number

    void Louder();
    void Quieter();
    // Draws the stored level and applies it.
    void Redraw();

    // Both stored volumes to the engine's mixer (at start-up, before any page is shown).
    static void Applystoredvolumes(kd::Engine& engine);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onEnabled() override;

private:
    int Storedlevel() const;
    void Storelevel(int level);
};
