/*
 * Plays the arena's shared sounds by putting a numbered clip on a source with a fixed role and
 * starting it. The manager created last registers itself, and the roster notices are answered only
 * by that one. The first frame applies the music switch and records each source's volume; from
 * then on every frame sets the crowd's volume from that record and the hush level. The jingles
 * share one source, so a new one replaces the last, while ambient claps give way to whatever the
 * clap source is already playing.
 */
#include "game/sound/Gamesoundmanager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Database.h"
#include "game/progression/ProgressionNotices.h"

namespace {
constexpr std::size_t kMusic = 0, kClaps = 1, kJingles = 2, kReactions = 3;
// The three reactions have to lie side by side from kFirstReaction on, because Playcrowdreaction
// adds the strength to it.
constexpr std::size_t kKnockoutClap = 3, kFirstReaction = 9, kSting = 12;
constexpr float kMusicFade = 0.9f;  // seconds: the jingle comes in over the music's last bars
constexpr float kHushed = 0.45f;    // of the crowd's volume while the meter swings
}  // namespace

kd::EngineRef<Gamesoundmanager> Gamesoundmanager::_instance;

Gamesoundmanager* Gamesoundmanager::Instance() {
    return _instance.get();
}

void Gamesoundmanager::onCreated() {
    _instance = this;
    // The roster remembers the game sound manager registered as `Instance` when it opens, and
    // that one claps when it closes.
    kd::Notices& notices = engine().notices();
    notices.listen<RosterOpened>(
        *this,
        [this](RosterOpened& n) {
            if (Instance() == this) n.roster.Currentgamesoundmanager = this;
        },
        Hearing::Sound);
    notices.listen<RosterClosed>(
        *this,
        [this](RosterClosed& n) {
            // Only the manager the roster noted when it opened claps, so a change of manager in
            // between leaves the close silent.
            if (n.roster.Currentgamesoundmanager.get() == this) Playingameclapsound(false);
        },
        Hearing::Sound);
}

void Gamesoundmanager::onFirstFrame() {
    checkbgsoundstatus();
    basevolumes_.clear();
    // A missing source still gets an entry, so that an index means the same source in both lists.
    for (const auto& s : Allaudiosources) basevolumes_.push_back(s ? s->volume : 1.0f);
    if (kd::AudioSource* music = source(kMusic)) {
        startMusic();
        music->worldShare = 0.0f;
    }
    PlayIngamebgsound(false);
    if (kd::AudioSource* claps = source(kClaps)) {
        claps->loop = false;
        claps->clip = clip(1);
    }
    if (kd::AudioSource* jingles = source(kJingles)) {
        jingles->loop = false;
        jingles->worldShare = 0.0f;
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

// Null here makes the callers skip the crowd's answer, so with four sources a kick cannot cut the
// button's click.
kd::AudioSource* Gamesoundmanager::reactions() const {
    // Only a fifth source is the crowd's own: with four, the last one is the button's.
    return Allaudiosources.size() > kReactions + 1 ? source(kReactions) : nullptr;
}

void Gamesoundmanager::startMusic() {
    kd::AudioSource* music = source(kMusic);
    if (!music) return;
    const kd::AudioClipPtr piece = clip(0);
    music->loop = true;
    // A piece that is fading out counts as ended and is started again; otherwise it would go on
    // fading into silence.
    if (music->isPlaying() && !music->fading() && music->clip == piece) return;
    music->clip = piece;
    music->play();
}

void Gamesoundmanager::onFrame() {
    // The crowd's volume glides to where the meter wants it, over about a quarter second.
    const float step = engine().clock().unscaledFrameSeconds() * 4.0f;
    // The min and max stop the glide exactly at its target. At 60 frames a second a step is about
    // 0.067, so going from 1 down to 0.45 takes nine frames.
    hush_ = hush_ < hushTarget_ ? std::min(hushTarget_, hush_ + step) : std::max(hushTarget_, hush_ - step);
    for (std::size_t i : {kClaps, kReactions}) {
        kd::AudioSource* s = i == kReactions ? reactions() : source(i);
        // Worked out from the recorded volume each time, so the hush never compounds. Until the
        // first frame has filled the list, the volumes are left alone.
        if (s && i < basevolumes_.size()) s->volume = basevolumes_[i] * hush_;
    }
}

void Gamesoundmanager::PlayIngamebgsound(bool) {
    startMusic();
}

void Gamesoundmanager::Playingameclapsound(bool Status) {
    kd::AudioSource* claps = source(kClaps);
    // The busy test comes before anything is changed, so a clap or knock-out cheer under way keeps
    // its clip and its mute state.
    if (!claps || claps->isPlaying() || Database::GetMusictatus() != "On") return;
    claps->mute = Status;
    claps->loop = false;
    // The upper bound is exclusive: the draw gives clip 1 or 2, never the knock-out clap at 3.
    claps->clip = clip(static_cast<std::size_t>(engine().random().presentation().range(1, 3)));
    claps->play();
    claps->worldShare = 0.0f;
}

void Gamesoundmanager::Playwinclapsound() {
    kd::AudioSource* claps = source(kClaps);
    if (!claps || Database::GetMusictatus() != "On") return;
    // Also a clap that was started muted to keep the source busy: the cheer is heard.
    claps->mute = false;
    // playOn does not ask whether the source is busy, which is how the cheer replaces an ambient
    // clap.
    playOn(kClaps, kKnockoutClap, false);
    claps->worldShare = 0.0f;
    if (kd::AudioSource* answer = reactions()) answer->fadeOut(0.3f);
}

void Gamesoundmanager::Playcrowdreaction(int strength) {
    kd::AudioSource* answer = reactions();
    if (!answer || Database::GetMusictatus() != "On") return;
    // The clap source's clip tells a knock-out cheer from an ambient clap; only the cheer holds
    // the reaction back.
    if (kd::AudioSource* claps = source(kClaps);
        claps && claps->isPlaying() && claps->clip == clip(kKnockoutClap))
        return;
    // Strength 1 gives clip 9, 2 gives 10 and 3 gives 11; values outside that range take the
    // nearest end, so 0 also gives 9.
    const std::size_t which = kFirstReaction + static_cast<std::size_t>(std::clamp(strength, 1, 3) - 1);
    if (!clip(which)) return;
    answer->loop = false;
    answer->clip = clip(which);
    // A pitch between 0.96 and 1.04 keeps repeats of the same clip from sounding identical.
    answer->pitch = 1.0f + engine().random().presentation().range(-0.04f, 0.04f);
    answer->play();
}

void Gamesoundmanager::Hushcrowd(bool hushed) {
    hushTarget_ = hushed ? kHushed : 1.0f;
}

void Gamesoundmanager::Playknockoutmoment() {
    // Near silence under the blow for a second, then the music comes back to be faded by the jingle.
    if (auto* mixer = engine().subsystem<kd::AudioMixer>())
        mixer->duck(kd::AudioBus::Music, 0.15f, 1.1f, 1.2f);
    // Asked first because playOn would put an empty clip on the jingle source and so replace a
    // jingle already there.
    if (clip(kSting)) playOn(kJingles, kSting, false);
}

void Gamesoundmanager::Playlevelfailsound() {
    if (kd::AudioSource* music = source(kMusic)) music->fadeOut(kMusicFade);
    playOn(kJingles, 7, false);
}

void Gamesoundmanager::Playlevelwinsound() {
    if (kd::AudioSource* music = source(kMusic)) music->fadeOut(kMusicFade);
    // The loop ends when another jingle goes through playOn, which sets the loop flag anew each
    // time.
    playOn(kJingles, 6, true);
}

void Gamesoundmanager::Playlevelupgradesound() {
    playOn(kJingles, 5, false);
}

void Gamesoundmanager::Playlevelpowersound() {
    playOn(kJingles, 4, false);
}

void Gamesoundmanager::PlayButtonsound() {
    // The empty test also guards the subtraction: the size is unsigned, and zero minus one would
    // wrap to a huge index.
    if (Database::GetSoundstatus() == "On" && !Allaudiosources.empty())
        playOn(Allaudiosources.size() - 1, 8, false);
}

void Gamesoundmanager::Allbgsoundsstatus(bool Status) {
    // Written as i + 1 < size so that an empty list runs no pass. With four sources 0 to 2 are
    // muted, and 3, the click, is left to the sound switch.
    for (std::size_t i = 0; i + 1 < Allaudiosources.size(); ++i)
        if (kd::AudioSource* s = Allaudiosources[i].get()) s->mute = Status;
}

void Gamesoundmanager::checkbgsoundstatus() {
    Allbgsoundsstatus(Database::GetMusictatus() != "On");
}

bool Gamesoundmanager::receive(std::string_view operation) {
    // Only the methods without parameters are listed; those that take a flag or a strength are
    // called directly.
    static constexpr kd::Operation<Gamesoundmanager> kOps[] = {
        {"Playwinclapsound", &Gamesoundmanager::Playwinclapsound},
        {"Playknockoutmoment", &Gamesoundmanager::Playknockoutmoment},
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
