#include "game/sound/Gamesoundmanager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/progression/Database.h"

namespace {
constexpr std::size_t kMusic = 0, kClaps = 1, kJingles = 2, kButton = 3;
}

kd::EngineRef<Gamesoundmanager> Gamesoundmanager::_instance;

Gamesoundmanager* Gamesoundmanager::Instance() {
    return _instance.get();
}

void Gamesoundmanager::awake() {
    _instance = this;
}

void Gamesoundmanager::start() {
    checkbgsoundstatus();
    if (kd::AudioSource* music = source(kMusic)) {
        music->loop = true;
        music->clip = clip(0);
        music->play();
        music->spatialBlend = 0.0f;
    }
    PlayIngamebgsound(false);
    if (kd::AudioSource* claps = source(kClaps)) {
        claps->loop = false;
        claps->clip = clip(1);
    }
    if (kd::AudioSource* jingles = source(kJingles)) {
        jingles->loop = false;
        jingles->spatialBlend = 0.0f;
    }
}

kd::AudioSource* Gamesoundmanager::source(std::size_t index) const {
    return index < Allaudiosources.size() ? Allaudiosources[index].get() : nullptr;
}

kd::AudioClipPtr Gamesoundmanager::clip(std::size_t index) const {
    return index < Allclips.size() ? Allclips[index] : nullptr;
}

void Gamesoundmanager::playOn(std::size_t sourceIndex, std::size_t clipIndex, bool loop) {
    kd::AudioSource* s = source(sourceIndex);
    if (!s) return;
    s->loop = loop;
    s->clip = clip(clipIndex);
    s->play();
}

void Gamesoundmanager::PlayIngamebgsound(bool) {
    playOn(kMusic, 0, true);
}

void Gamesoundmanager::Playingameclapsound(bool Status) {
    kd::AudioSource* claps = source(kClaps);
    if (!claps || claps->isPlaying() || Database::GetMusictatus() != "On") return;
    claps->mute = Status;
    claps->loop = false;
    claps->clip = clip(static_cast<std::size_t>(engine().random().range(1, 3)));
    claps->play();
    claps->spatialBlend = 0.0f;
}

void Gamesoundmanager::Playwinclapsound() {
    kd::AudioSource* claps = source(kClaps);
    if (!claps || claps->isPlaying() || Database::GetMusictatus() != "On") return;
    playOn(kClaps, 3, false);
    claps->spatialBlend = 0.0f;
}

void Gamesoundmanager::Playlevelfailsound() {
    if (kd::AudioSource* music = source(kMusic)) music->stop();
    playOn(kJingles, 7, false);
}

void Gamesoundmanager::Playlevelwinsound() {
    if (kd::AudioSource* music = source(kMusic)) music->stop();
    playOn(kJingles, 6, true);
}

void Gamesoundmanager::Playlevelupgradesound() {
    playOn(kJingles, 5, false);
}

void Gamesoundmanager::Playlevelpowersound() {
    playOn(kJingles, 4, false);
}

void Gamesoundmanager::PlayButtonsound() {
    if (Database::GetSoundstatus() == "On") playOn(kButton, 8, false);
}

void Gamesoundmanager::Allbgsoundsstatus(bool Status) {
    for (std::size_t i = 0; i + 1 < Allaudiosources.size(); ++i)
        if (kd::AudioSource* s = Allaudiosources[i].get()) s->mute = Status;
}

void Gamesoundmanager::checkbgsoundstatus() {
    Allbgsoundsstatus(Database::GetMusictatus() != "On");
}

bool Gamesoundmanager::receive(std::string_view operation) {
    static constexpr kd::Operation<Gamesoundmanager> kOps[] = {
        {"Playwinclapsound", &Gamesoundmanager::Playwinclapsound},
        {"Playlevelfailsound", &Gamesoundmanager::Playlevelfailsound},
        {"Playlevelwinsound", &Gamesoundmanager::Playlevelwinsound},
        {"Playlevelupgradesound", &Gamesoundmanager::Playlevelupgradesound},
        {"Playlevelpowersound", &Gamesoundmanager::Playlevelpowersound},
        {"PlayButtonsound", &Gamesoundmanager::PlayButtonsound},
        {"checkbgsoundstatus", &Gamesoundmanager::checkbgsoundstatus},
    };
    return kd::dispatch(this, operation, kOps);
}

void Gamesoundmanager::remapRefs(const kd::RefRemap& remap) {
    for (auto& s : Allaudiosources) remap(s);
}
