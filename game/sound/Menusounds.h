#pragma once
// The start cover's and the menu's own player of the game's clips: the menu's music and the
// buttons' click, under the same switches and volumes as in the arenas (the music switch mutes the
// music, the sound switch governs the click; the levels are the mixer's buses). Buttons click
// through it where no arena sound manager is. The music goes on from the start cover into the
// menu: its source carries the loop over the scene change.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class AudioSource;
}

class Menusounds : public kd::ComponentOf<Menusounds> {
public:
    // The player of the running scene, or none (the arenas have none).
    static Menusounds* Instance() { return current.get().get(); }

    kd::Ref<kd::AudioSource> Musicsource;
    kd::Ref<kd::AudioSource> Clicksource;
    kd::AudioClipPtr Musicclip;
    kd::AudioClipPtr Clickclip;

    // The click, when the sound switch is "On".
    void PlayButtonsound();
    // Mutes the music unless the music switch is "On"; the settings page calls it on a change.
    void checkbgsoundstatus();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    static inline kd::EngineValue<kd::Ref<Menusounds>> current;
};
