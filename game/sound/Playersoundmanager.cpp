/*
 * Gives the fighters their sounds. A fighter asks for a manager through SoundsWanted and gets the
 * registered one; later notices name that manager, and only the one named reacts. Each reaction
 * picks a clip array and a range of takes, and playFrom does the rest: it finds a source, draws a
 * take, varies pitch and volume and plays it. Landed kicks also dip the music and stir the crowd,
 * and a fighter going down sets off the game sound manager's knock-out moment.
 */
#include "game/sound/Playersoundmanager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/match/Basescript.h"
#include "game/match/MatchNotices.h"
#include "game/progression/Database.h"
#include "game/sound/Audiencecontroller.h"
#include "game/sound/Gamesoundmanager.h"

kd::EngineRef<Playersoundmanager> Playersoundmanager::_instance;

Playersoundmanager* Playersoundmanager::Instance() {
    return _instance.get();
}

void Playersoundmanager::onCreated() {
    _instance = this;
    listenToTheFight();
}

// The fighters' sounds, as the match tells them. Each notice names the fighter's own sound
// manager; the one registered as `Instance` is what a fighter takes at its first frame.
void Playersoundmanager::listenToTheFight() {
    kd::Notices& notices = engine().notices();
    notices.listen<SoundsWanted>(
        *this,
        [this](SoundsWanted& n) {
            // Several managers may hear the notice; without this test the last to answer would
            // win, whether registered or not.
            if (Instance() == this) n.into = this;
        },
        Hearing::Sound);
    notices.listen<KickLanded>(
        *this,
        [this](KickLanded& n) {
            if (n.sounds == this) Kicklanded(n.level, n.boosted);
        },
        Hearing::Sound);
    notices.listen<HitTaken>(
        *this,
        [this](HitTaken& n) {
            if (n.sounds != this) return;
            PlayHitsound(n.hitstatus);
            n.fighter.startRoutine(PlayerHurtsound(&n.fighter));  // stops when the fighter is hidden
        },
        Hearing::Sound);
    notices.listen<FighterDown>(
        *this,
        [this](FighterDown& n) {
            if (n.sounds == this) Playerdeadsound();
        },
        Hearing::Sound);
    notices.listen<FighterCue>(
        *this,
        [this](FighterCue& n) {
            if (n.sounds != this) return;
            switch (n.kind) {
                case FighterCue::Kind::Fall:
                    Playfallsound();
                    break;
                case FighterCue::Kind::Step:
                    Playmovesound();
                    break;
                case FighterCue::Kind::Swish:
                    CheckKickaction(n.plainKick);
                    break;
            }
        },
        Hearing::Sound);
}

void Playersoundmanager::onFirstFrame() {
    checkbgsoundstatus();
    basevolumes_.clear();
    for (auto& s : Allaudiosources) {
        if (s) s->loop = false;
        // Null sources get an entry too, because playFrom looks volumes up by the source's
        // position in the list.
        basevolumes_.push_back(s ? s->volume : 1.0f);
    }
}

kd::AudioSource* Playersoundmanager::Getanyaudiosource() const {
    for (const auto& s : Allaudiosources)
        if (s && !s->isPlaying()) return s.get();
    // With every source busy the first one is taken over, so a new sound cuts an old one rather
    // than being lost.
    return Allaudiosources.empty() ? nullptr : Allaudiosources.front().get();
}

void Playersoundmanager::playFrom(const std::vector<kd::AudioClipPtr>& clips, int first, int last) {
    kd::AudioSource* source = Getanyaudiosource();
    if (!source || clips.empty()) return;
    // A short array keeps the draw inside what it has rather than reading past its end.
    const int size = static_cast<int>(clips.size());
    // The range runs from first up to but not including last, and last has to be cut before first
    // is. With two clips and a range of 3 to 6, last becomes 2 and first 1, so the clip at 1
    // plays.
    last = std::min(last, size);
    first = std::clamp(first, 0, last - 1);
    kd::Random& random = engine().random().presentation();
    // The last take is remembered per array and range start, so low and high takes from one array
    // do not disturb each other's memory.
    auto last_ = std::find_if(lasttakes_.begin(), lasttakes_.end(),
                              [&](const Lasttake& t) { return t.clips == &clips && t.first == first; });
    int index = 0;
    if (last_ != lasttakes_.end() && last - first > 1 && last_->index >= first && last_->index < last) {
        // One draw among the others: the take just heard is skipped.
        index = random.range(first, last - 1);
        // Moving up past the last take keeps the others equally likely. For range 0 to 3 with 1
        // heard last, the draw is 0 or 1, and 1 becomes 2.
        if (index >= last_->index) ++index;
    } else {
        index = random.range(first, last);
    }
    index = std::clamp(index, 0, size - 1);
    if (last_ == lasttakes_.end())
        lasttakes_.push_back({&clips, first, index});
    else
        last_->index = index;

    source->clip = clips[static_cast<std::size_t>(index)];
    source->pitch = 1.0f + random.range(-Pitchspread, Pitchspread);
    // The source's position is needed to find its recorded volume. Scaling that record, not the
    // current volume, keeps the sound from getting quieter with every play.
    const auto at = static_cast<std::size_t>(std::find_if(Allaudiosources.begin(), Allaudiosources.end(),
                                                          [&](const auto& r) { return r == source; }) -
                                             Allaudiosources.begin());
    if (at < basevolumes_.size())
        source->volume = basevolumes_[at] * (1.0f - random.range(0.0f, Volumespread));
    source->play();
}

void Playersoundmanager::CheckKickaction(bool Isnormalkick) {
    playFrom(Kickactionclips, Isnormalkick ? Normalkicktakes : Boostedkicktakes);
}

void Playersoundmanager::PlayHitsound(int hitstatus) {
    switch (hitstatus) {
        case 0:
            playFrom(KickReactionclips, Lowtakes);
            break;
        case 1:
            playFrom(KickReactionclips, Midtakes);
            break;
        // Any status other than 0 or 1 counts as a high hit.
        default:
            playFrom(KickReactionclips, Hightakes);
            break;
    }
}

void Playersoundmanager::Kicklanded(int level, bool boosted) {
    // The music dips under the thud and comes back behind it.
    if (auto* mixer = engine().subsystem<kd::AudioMixer>())
        mixer->duck(kd::AudioBus::Music, 0.5f, 0.12f, 0.45f);
    // A boosted kick gets the strongest answer whatever its level; otherwise a level of 0 is
    // raised to 1 and anything above 3 is lowered to 3.
    if (Audiencecontroller* crowd = Audiencecontroller::Instance())
        crowd->Kickreaction(boosted ? 3 : std::clamp(level, 1, 3));
}

kd::Routine Playersoundmanager::PlayerHurtsound(Basescript* currentplayer) {
    // The manager and the fighter may both be gone by the time the wait ends.
    kd::Ref<Playersoundmanager> manager(this);
    // Held as references, not plain pointers, so that the test after the pause can tell whether
    // either has gone.
    kd::Ref<Basescript> player(currentplayer);
    co_await kd::Pause{0.25f};
    if (!manager || !player) co_return;
    const auto& clips = player->Currentplayertype == Basescript::Playertype::MalePlayer
                            ? manager->Malekickreactionvoiceclips
                            : manager->Femalekickreactionvoiceclips;
    // Each voice array holds its takes in blocks by physique: slim, normal, then the rest. With
    // three takes each, those are 0 to 2, 3 to 5 and 6 to 8.
    const int n = manager->Voicetakes;
    switch (player->Currentplayerphysique) {
        case Basescript::Playerphysique::Slim:
            manager->playFrom(clips, 0, n);
            break;
        case Basescript::Playerphysique::Normal:
            manager->playFrom(clips, n, 2 * n);
            break;
        default:
            manager->playFrom(clips, 2 * n, 3 * n);
            break;
    }
}

void Playersoundmanager::Playmovesound() {
    // The whole array is the range; an empty one makes playFrom return before it touches a source.
    playFrom(Playermoveclips, 0, static_cast<int>(Playermoveclips.size()));
}

void Playersoundmanager::Playfallsound() {
    playFrom(Playerfall, 0, static_cast<int>(Playerfall.size()));
}

void Playersoundmanager::Playerdeadsound() {
    playFrom(Playerdead, 0, static_cast<int>(Playerdead.size()));
    if (Gamesoundmanager* game = Gamesoundmanager::Instance()) game->Playknockoutmoment();
}

void Playersoundmanager::Allbgsoundsstatus(bool Status) {
    for (auto& s : Allaudiosources)
        if (s) s->mute = Status;
}

void Playersoundmanager::checkbgsoundstatus() {
    // The sound switch governs the fighters, not the music switch. Sounds started while it is off
    // still run, only muted.
    Allbgsoundsstatus(Database::GetSoundstatus() != "On");
}

void Playersoundmanager::remapRefs(const kd::RefRemap& remap) {
    for (auto& s : Allaudiosources) remap(s);
}
