/*
 * Plays the menu's looping music and its button click from two separate sources. The first frame
 * sets the mute state before it starts the music, so a switched-off menu makes no sound at the
 * start.
 */
#include "game/sound/Menusounds.h"

#include "engine/audio/AudioSource.h"
#include "game/progression/Database.h"

void Menusounds::onCreated() {
    current = kd::Ref<Menusounds>(this);
}

void Menusounds::onFirstFrame() {
    checkbgsoundstatus();
    kd::AudioSource* music = Musicsource.get();
    if (!music || !Musicclip) return;
    music->loop = true;
    music->carryOver = true;
    // Music carried over from the last scene with the same clip plays on; starting it again would
    // jump back to its beginning.
    if (music->isPlaying() && music->clip == Musicclip) return;
    music->clip = Musicclip;
    music->play();
}

void Menusounds::PlayButtonsound() {
    kd::AudioSource* click = Clicksource.get();
    if (!click || !Clickclip || Database::GetSoundstatus() != "On") return;
    click->loop = false;
    click->clip = Clickclip;
    click->play();
}

void Menusounds::checkbgsoundstatus() {
    // Muting leaves the loop running, so switching back on needs no restart.
    if (kd::AudioSource* music = Musicsource.get()) music->mute = Database::GetMusictatus() != "On";
}

bool Menusounds::receive(std::string_view operation) {
    static constexpr kd::Operation<Menusounds> kOps[] = {
        {"PlayButtonsound", &Menusounds::PlayButtonsound},
        {"checkbgsoundstatus", &Menusounds::checkbgsoundstatus},
    };
    return kd::dispatch(this, operation, kOps);
}

void Menusounds::remapRefs(const kd::RefRemap& remap) {
    remap(Musicsource);
    remap(Clicksource);
}
