/*
 * Plays matches unattended and reports each result. startMatch loads the theme's scene and resets
 * the match's state, so it has to come first; beforeFrame then taps when the meter's pin is near
 * the centre, and afterFrame counts kicks and watches for a death. The result is captured at that
 * moment but handed back only after the ending has played for a while.
 */
#include "content/autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/Database.h"

namespace kd::content {

namespace {
// Long enough after the knock-out for the victory pose and a good part of the camera's circle.
constexpr float kEndPlaysFor = 6.0f;
constexpr float kCentre = 80.0f;
constexpr float kPinStep = 7.5f;
constexpr float kReaction = 0.4f;  // seconds

// A point on screen with no interface graphic of layer 5 or 12 under it.
std::optional<glm::vec2> freeSpot(Engine& engine) {
    const glm::vec2 size = engine.input().screenSize();
    // Tried in order, and the first free one wins. If all are blocked there is no tap this frame,
    // and the caller looks again on the next.
    const glm::vec2 candidates[] = {{0.5f, 0.45f}, {0.35f, 0.5f}, {0.65f, 0.5f}, {0.5f, 0.3f}, {0.3f, 0.35f}};
    std::vector<UiHit> hits;
    for (glm::vec2 c : candidates) {
        const glm::vec2 p = c * size;
        raycastAll(engine, p, hits);
        bool blocked = false;
        for (const UiHit& h : hits) blocked = blocked || h.layer == 5 || h.layer == 12;
        if (!blocked) return p;
    }
    return std::nullopt;
}
}  // namespace

std::string MatchRecord::line() const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "match %d level %d %s player_hp %d opponent_hp %d kicks %d seconds %.1f", number,
                  level, won ? "won" : "lost", playerHp, opponentHp, kicks, static_cast<double>(seconds));
    return buf;
}

void Autoplay::startMatch() {
    ++matchesStarted_;
    kicks_ = 0;
    playerKicking_ = opponentKicking_ = false;
    decided_ = false;
    engine_.loadSceneNow("Theme" + std::to_string(Database::Getthemenumber()));
    startedAt_ = engine_.clock().time();
}

void Autoplay::beforeFrame() {
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm || Gamemanager::Stopchecking || Gamemanager::Inputrestricted) return;
    Meterpinscript* meter = gm->Playermeterscriptref.get();
    if (!meter || !meter->isActiveAndEnabled() || meter->Stopchecking || !meter->Pinobj) {
        // Forgetting the meter here gives its next appearance a fresh reaction delay.
        meterSeen_ = false;
        return;
    }
    // A player takes a moment to see the meter: not the centre it starts at, the next pass.
    if (!meterSeen_) {
        meterSeen_ = true;
        meterShownAt_ = engine_.clock().time();
    }
    if (engine_.clock().time() - meterShownAt_ < kReaction) return;
    const float y = meter->Pinobj->transform().localPosition().y;
    // Taps only with the pin within 3.75 of the centre, from 76.25 to 83.75.
    if (std::fabs(y - kCentre) > kPinStep * 0.5f) return;
    if (auto spot = freeSpot(engine_)) {
        engine_.input().pressPointer(*spot);
        engine_.input().releasePointer();
        ++taps_;
    }
}

void Autoplay::countKicks() {
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm) return;
    if (Basescript* p = gm->Player.get()) {
        // Isactionstarted can stay true over many frames, so only the change from false to true
        // counts: false, true, true, false, true makes two kicks.
        if (p->Isactionstarted && !playerKicking_) ++kicks_;
        playerKicking_ = p->Isactionstarted;
    }
    if (Basescript* a = gm->AIplayer.get()) {
        if (a->Isactionstarted && !opponentKicking_) ++kicks_;
        opponentKicking_ = a->Isactionstarted;
    }
}

std::optional<MatchRecord> Autoplay::afterFrame() {
    countKicks();
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm || !gm->Player || !gm->AIplayer) return std::nullopt;
    const float now = engine_.clock().time();
    if (!decided_ && Gamemanager::Stopchecking && (gm->Player->Isdead || gm->AIplayer->Isdead)) {
        decided_ = true;
        decidedAt_ = now;
        // Taken once, at the decision, so seconds leaves out the ending. If both fighters are dead
        // it counts as won.
        pending_ = MatchRecord{matchesStarted_, Database::Levelsnumber(), gm->AIplayer->Isdead,
                               gm->Player->Healthvalue, gm->AIplayer->Healthvalue, kicks_, now - startedAt_};
    }
    if (decided_ && now - decidedAt_ >= kEndPlaysFor) {
        // Start the next match once a record is returned: with this flag cleared, a finished match
        // left in place would be decided and reported again.
        decided_ = false;
        return pending_;
    }
    return std::nullopt;
}

}  // namespace kd::content
