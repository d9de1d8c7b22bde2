#include "game/sound/Playersoundmanager.h"

#include "engine/audio/AudioSource.h"

// First cut so fighter code links; the pool and the routine land in the next commit.
kd::Ref<Playersoundmanager> Playersoundmanager::_instance;

Playersoundmanager* Playersoundmanager::Instance() {
    return _instance.get();
}

void Playersoundmanager::awake() {
    _instance = this;
}
void Playersoundmanager::start() {}
void Playersoundmanager::CheckKickaction(bool) {}
void Playersoundmanager::PlayHitsound(int) {}
kd::Routine Playersoundmanager::PlayerHurtsound(Basescript*) {
    co_return;
}
void Playersoundmanager::Playmovesound() {}
void Playersoundmanager::Playfallsound() {}
void Playersoundmanager::Playerdeadsound() {}
void Playersoundmanager::Allbgsoundsstatus(bool) {}
void Playersoundmanager::checkbgsoundstatus() {}
void Playersoundmanager::remapRefs(const kd::RefRemap& remap) {
    for (auto& s : Allaudiosources) remap(s);
}
kd::AudioSource* Playersoundmanager::Getanyaudiosource() const {
    return nullptr;
}
void Playersoundmanager::playFrom(const std::vector<kd::AudioClipPtr>&, int, int) {}
