#pragma once
// Every sound the two fighters make: the kick's whoosh, the hit by height, the hurt voice a
// quarter second later, falls, deaths and steps. A small pool of sources lets overlapping sounds
// play together; when all are busy the first one is cut.
//
// No two plays sound alike: each takes a different take than the last one of its kind, a pitch
// and a volume a little off. Those draws come from the generator's presentation stream, so the
// same seed gives the same sounds and the sounds never move the fight's own draws.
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
    // Where each kind's takes sit in its table, [first, last): the tables may hold more takes than
    // the fewest the sounds need.
    struct Takes {
        int first = 0;
        int last = 0;
    };
    std::vector<kd::AudioClipPtr> Kickactionclips;  // normal kicks, then the boosted kind
    Takes Normalkicktakes{0, 2}, Boostedkicktakes{2, 5};
    std::vector<kd::AudioClipPtr> KickReactionclips;  // high, middle, low
    Takes Hightakes{0, 3}, Midtakes{3, 5}, Lowtakes{5, 7};
    std::vector<kd::AudioClipPtr> Playermoveclips;
    std::vector<kd::AudioClipPtr> Playerfall;
    std::vector<kd::AudioClipPtr> Playerdead;
    std::vector<kd::AudioClipPtr> Malekickreactionvoiceclips;    // slim, normal, heavy
    std::vector<kd::AudioClipPtr> Femalekickreactionvoiceclips;  // same layout
    int Voicetakes = 2;  // per build: slim [0, n), normal [n, 2n), heavy [2n, 3n)
    // Each play's spread: the pitch by up to this share either way, the volume down by up to this share.
    float Pitchspread = 0.0f;
    float Volumespread = 0.0f;

    void CheckKickaction(bool Isnormalkick);
    void PlayHitsound(int hitstatus);
    // A new routine, not yet running: the caller starts it on the reacting fighter's own object,
    // so the voice is dropped if that fighter is disabled before it is due.
    kd::Routine PlayerHurtsound(Basescript* currentplayer);
    void Playmovesound();
    void Playfallsound();
    // The knock-out: the death sound, and the moment of it (the music holds its breath, a sting).
    void Playerdeadsound();
    // A kick landed: `level` 1 low, 2 middle, 3 high; `boosted` for a power kick. The music makes
    // room for the hit and the crowd answers by the kick's weight.
    void Kicklanded(int level, bool boosted);
    void Allbgsoundsstatus(bool Status);
    void checkbgsoundstatus();

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void listenToTheFight();
    void onFirstFrame() override;

private:
    static kd::EngineRef<Playersoundmanager> _instance;

    kd::AudioSource* Getanyaudiosource() const;
    // Plays clips[random index in [first, last)] on the source Getanyaudiosource picks, never the
    // take this range played last when it has another; a range past the end of a short array falls
    // back to what the array has.
    void playFrom(const std::vector<kd::AudioClipPtr>& clips, int first, int last);
    void playFrom(const std::vector<kd::AudioClipPtr>& clips, Takes takes) {
        playFrom(clips, takes.first, takes.last);
    }

    struct Lasttake {
        const std::vector<kd::AudioClipPtr>* clips;
        int first;
        int index;
    };
    std::vector<Lasttake> lasttakes_;
    std::vector<float> basevolumes_;  // each source's own volume, which a play's spread goes down from
};
