#pragma once
// Every sound the two fighters make: the kick that lands, the hit by height, the hurt voice a
// quarter second later, falls, deaths and steps. A small pool of sources lets overlapping sounds
// play together; when all are busy the first one is cut.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kd {
class AudioSource;
}
class Basescript;

class Playersoundmanager : public kd::ComponentOf<Playersoundmanager> {
public:
    static Playersoundmanager* Instance();

    std::vector<kd::Ref<kd::AudioSource>> Allaudiosources;
    std::vector<kd::AudioClipPtr> Kickactionclips;    // 0-1 normal kick, 2-4 the other kind
    std::vector<kd::AudioClipPtr> KickReactionclips;  // 0-2 high, 3-4 middle, 5-6 low
    std::vector<kd::AudioClipPtr> Playermoveclips;
    std::vector<kd::AudioClipPtr> Playerfall;
    std::vector<kd::AudioClipPtr> Playerdead;
    std::vector<kd::AudioClipPtr> Malekickreactionvoiceclips;    // 0-1 slim, 2-3 normal, 4-5 heavy
    std::vector<kd::AudioClipPtr> Femalekickreactionvoiceclips;  // same layout

    void CheckKickaction(bool Isnormalkick);
    void PlayHitsound(int hitstatus);
    // A new routine, not yet running: the caller starts it on the reacting fighter's own object,
    // so the voice is dropped if that fighter is disabled before it is due.
    kd::Routine PlayerHurtsound(Basescript* currentplayer);
    void Playmovesound();
    void Playfallsound();
    void Playerdeadsound();
    void Allbgsoundsstatus(bool Status);
    void checkbgsoundstatus();

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void awake() override;
    void start() override;

private:
    static kd::EngineRef<Playersoundmanager> _instance;

    kd::AudioSource* Getanyaudiosource() const;
    // Plays clips[random index in [first, last)] on the source Getanyaudiosource picks; a range
    // past the end of a short array falls back to what the array has.
    void playFrom(const std::vector<kd::AudioClipPtr>& clips, int first, int last);
};
