/*
 * Turns the stored music and effects levels into mixer bus volumes and shows one of the two on a
 * settings control. Louder and Quieter write a level one step away, then Redraw reads the level
 * back from the store, updates the bar and the number, and sends both volumes to the mixer. The
 * control keeps no copy of the level, so the store decides what is shown and heard.
 */
#include "game/sound/Volumecontrol.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/Database.h"

void Volumecontrol::Applystoredvolumes(kd::Engine& engine) {
    kd::AudioMixer* mixer = engine.subsystem<kd::AudioMixer>();
    if (!mixer) return;
    // A float divisor keeps the fraction; between integers, a level below the full step count
    // would give 0.
    const float steps = static_cast<float>(Database::Volumesteps);
    mixer->setBusVolume(kd::AudioBus::Music, static_cast<float>(Database::GetMusicvolume()) / steps);
    mixer->setBusVolume(kd::AudioBus::Effects, static_cast<float>(Database::GetEffectsvolume()) / steps);
}

int Volumecontrol::Storedlevel() const {
    return Bus == kd::AudioBus::Music ? Database::GetMusicvolume() : Database::GetEffectsvolume();
}

void Volumecontrol::Storelevel(int level) {
    if (Bus == kd::AudioBus::Music)
        Database::SetGetMusicvolume(level);
    else
        Database::SetGetEffectsvolume(level);
}

void Volumecontrol::onEnabled() {
    Redraw();
}

void Volumecontrol::Louder() {
    Storelevel(Storedlevel() + 1);
    Redraw();
}

void Volumecontrol::Quieter() {
    Storelevel(Storedlevel() - 1);
    Redraw();
}

void Volumecontrol::Redraw() {
    const int level = Storedlevel();
    // Bar and number are each optional: an unset one is skipped and the volumes are still applied.
    if (kd::Image* bar = Levelbar.get())
        bar->fillFraction = static_cast<float>(level) / static_cast<float>(Database::Volumesteps);
    if (kd::Text* text = Leveltext.get()) text->text = std::to_string(level);
    Applystoredvolumes(engine());
}

bool Volumecontrol::receive(std::string_view operation) {
    static constexpr kd::Operation<Volumecontrol> kOps[] = {
        {"Louder", &Volumecontrol::Louder},
        {"Quieter", &Volumecontrol::Quieter},
        {"Redraw", &Volumecontrol::Redraw},
    };
    return kd::dispatch(this, operation, kOps);
}

void Volumecontrol::remapRefs(const kd::RefRemap& remap) {
    remap(Levelbar);
    remap(Leveltext);
}
