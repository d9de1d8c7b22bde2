#pragma once
// The sounds that belong to the game rather than to a fighter: the music loop, the crowd's claps,
// the knock-out clap, the jingles and the button click. Four sources with fixed roles:
//   0 music (loops), 1 claps, 2 jingles, 3 button click;
// and nine clips: 0 music, 1-2 claps, 3 knock-out clap, 4 power, 5 upgrade, 6 level complete,
// 7 level fail, 8 click. The music switch mutes every source but the last; the sound switch
// governs the click. Only the exact text "On" means on.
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
    void Playwinclapsound();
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
    void awake() override;
    void start() override;

private:
    static kd::EngineRef<Gamesoundmanager> _instance;

    kd::AudioSource* source(std::size_t index) const;
    kd::AudioClipPtr clip(std::size_t index) const;
    // Gives the source the clip and starts it (a source or clip the scene lacks is skipped).
    void playOn(std::size_t sourceIndex, std::size_t clipIndex, bool loop);
};
