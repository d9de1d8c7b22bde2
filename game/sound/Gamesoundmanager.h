#pragma once
// The sounds that belong to the game rather than to a fighter: the music loop, the crowd's claps,
// the knock-out clap, the jingles and the button click. Sources with fixed roles:
//   0 music (loops), 1 claps, 2 jingles, then (with five) 3 the crowd's answers to kicks, and the
//   last one the button click;
// and clips: 0 music, 1-2 claps, 3 knock-out clap, 4 power, 5 upgrade, 6 level complete,
// 7 level fail, 8 click, then (when there) 9-11 the crowd's answer to a light, a middle and a heavy
// kick, 12 the knock-out sting. The music switch mutes every source but the last; the sound switch
// governs the click. Only the exact text "On" means on.
//
// The music is not cut: the jingles fade it out, a match that wants the piece already playing lets
// it go on (the source carries it over from the last scene), and the knock-out holds it down.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class AudioSource;
}

class Gamesoundmanager : public kd::ComponentOf<Gamesoundmanager> {
public:
    static Gamesoundmanager* Instance();

    std::vector<kd::Ref<kd::AudioSource>> Allaudiosources;
    std::vector<kd::AudioClipPtr> Allclips;

    void PlayIngamebgsound(bool Status);
    // Claps never queue: one asked for while the clap source is busy is dropped. A clap asked for
    // with true plays muted and so keeps the source busy without being heard.
    void Playingameclapsound(bool Status);
    // The knock-out cheer always plays: whatever the clap source had gives way to it.
    void Playwinclapsound();
    // The crowd answers a landed kick, `strength` 1 light .. 3 heavy, over the ambient claps; a
    // knock-out cheer under way is never cut.
    void Playcrowdreaction(int strength);
    // The crowd quietens while the player aims (the meter swings), and comes back after.
    void Hushcrowd(bool hushed);
    // The finishing blow: the music drops away at once and the sting rings over the slow motion.
    void Playknockoutmoment();
    void Playlevelfailsound();
    void Playlevelwinsound();  // the level-complete jingle loops until another jingle replaces it
    void Playlevelupgradesound();
    void Playlevelpowersound();
    void PlayButtonsound();
    void Allbgsoundsstatus(bool Status);
    void checkbgsoundstatus();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    static kd::EngineRef<Gamesoundmanager> _instance;
    float hush_ = 1.0f;        // share of the crowd's volume now
    float hushTarget_ = 1.0f;  // and where it is going
    std::vector<float> basevolumes_;
    kd::AudioSource* reactions() const;
    // Starts the music unless this very piece is already going (carried over, or not yet ended).
    void startMusic();

    kd::AudioSource* source(std::size_t index) const;
    kd::AudioClipPtr clip(std::size_t index) const;
    // Gives the source the clip and starts it (a source or clip the scene lacks is skipped).
    void playOn(std::size_t sourceIndex, std::size_t clipIndex, bool loop);
};
