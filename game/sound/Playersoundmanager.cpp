#include "game/sound/Playersoundmanager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/match/Basescript.h"
#include "game/progression/Database.h"

kd::EngineRef<Playersoundmanager> Playersoundmanager::_instance;

Playersoundmanager* Playersoundmanager::Instance() {
    return _instance.get();
}

void Playersoundmanager::awake() {
    _instance = this;
}

void Playersoundmanager::start() {
    checkbgsoundstatus();
    for (auto& s : Allaudiosources)
        if (s) s->loop = false;
}

kd::AudioSource* Playersoundmanager::Getanyaudiosource() const {
    for (const auto& s : Allaudiosources)
        if (s && !s->isPlaying()) return s.get();
    return Allaudiosources.empty() ? nullptr : Allaudiosources.front().get();
}

void Playersoundmanager::playFrom(const std::vector<kd::AudioClipPtr>& clips, int first, int last) {
    kd::AudioSource* source = Getanyaudiosource();
    if (!source || clips.empty()) return;
    // A short array keeps the draw inside what it has rather than reading past its end.
    const int size = static_cast<int>(clips.size());
    last = std::min(last, size);
    first = std::min(first, last - 1);
    const int index = std::clamp(engine().random().range(first, last), 0, size - 1);
    source->clip = clips[static_cast<std::size_t>(index)];
    source->play();
}

void Playersoundmanager::CheckKickaction(bool Isnormalkick) {
    if (Isnormalkick)
        playFrom(Kickactionclips, 0, 2);
    else
        playFrom(Kickactionclips, 2, 5);
}

void Playersoundmanager::PlayHitsound(int hitstatus) {
    switch (hitstatus) {
        case 0:
            playFrom(KickReactionclips, 5, 7);
            break;
        case 1:
            playFrom(KickReactionclips, 3, 5);
            break;
        default:
            playFrom(KickReactionclips, 0, 3);
            break;
    }
}

kd::Routine Playersoundmanager::PlayerHurtsound(Basescript* currentplayer) {
    // The manager and the fighter may both be gone by the time the wait ends.
    kd::Ref<Playersoundmanager> manager(this);
    kd::Ref<Basescript> player(currentplayer);
    co_await kd::WaitSeconds{0.25f};
    if (!manager || !player) co_return;
    const auto& clips = player->Currentplayertype == Basescript::Playertype::MalePlayer
                            ? manager->Malekickreactionvoiceclips
                            : manager->Femalekickreactionvoiceclips;
    switch (player->Currentplayerphysique) {
        case Basescript::Playerphysique::Slim:
            manager->playFrom(clips, 0, 2);
            break;
        case Basescript::Playerphysique::Normal:
            manager->playFrom(clips, 2, 4);
            break;
        default:
            manager->playFrom(clips, 4, 6);
            break;
    }
}

void Playersoundmanager::Playmovesound() {
    playFrom(Playermoveclips, 0, static_cast<int>(Playermoveclips.size()));
}

void Playersoundmanager::Playfallsound() {
    playFrom(Playerfall, 0, static_cast<int>(Playerfall.size()));
}

void Playersoundmanager::Playerdeadsound() {
    playFrom(Playerdead, 0, static_cast<int>(Playerdead.size()));
}

void Playersoundmanager::Allbgsoundsstatus(bool Status) {
    for (auto& s : Allaudiosources)
        if (s) s->mute = Status;
}

void Playersoundmanager::checkbgsoundstatus() {
    Allbgsoundsstatus(Database::GetSoundstatus() != "On");
}

void Playersoundmanager::remapRefs(const kd::RefRemap& remap) {
    for (auto& s : Allaudiosources) remap(s);
}
