/*
 * Compares the fighters' state from frame to frame and turns each match into one MatchRecord.
 * afterFrame notices a new arena by its Gamemanager, counts kicks, fixes the result at the
 * knock-out and hands it out only on a later call, when that director is no longer the current
 * one. It must run every frame, because kicks are found by comparing with the frame before.
 */
#include "drivers/autoplay/MatchWatcher.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"
#include "game/progression/Themeappearancecontroller.h"

namespace kd::drivers {

std::string MatchRecord::line() const {
    // snprintf cuts the line at 319 characters, so a very long theme name costs the end of the
    // line and cannot overrun the buffer.
    char buf[320];
    std::snprintf(
        buf, sizeof buf,
        "match %d level %d %s player_hp %d opponent_hp %d kicks %d seconds %.1f theme %s variant %d coins %d",
        number, level, won ? "won" : "lost", playerHp, opponentHp, kicks, static_cast<double>(seconds),
        theme.c_str(), variant, coins);
    return buf;
}

std::optional<MatchRecord> MatchWatcher::afterFrame() {
    Gamemanager* gm = Gamemanager::Instance();
    std::optional<MatchRecord> out;
    // The arena of a decided match is gone (Next, Retry or the menu): that match is over.
    if (watching_ && gm != match_.get()) {
        // Cleared even when another arena is already up, so the block below starts watching that
        // one in the same call. A match left undecided gives no record.
        watching_ = false;
        if (decided_) {
            decided_ = false;
            // Read here and not at the knock-out, so coins paid out on the result screen are
            // included.
            pending_.coins = Database::Totalcoins();
            out = pending_;
        }
    }
    if (!gm) return out;
    if (!watching_) {  // a new arena has started
        match_ = gm;
        watching_ = true;
        ++matchesStarted_;
        kicks_ = 0;
        playerKicking_ = opponentKicking_ = false;
        decided_ = false;
        startedAt_ = engine_.clock().time();
    }
    Basescript* player = gm->Player.get();
    Basescript* opponent = gm->AIplayer.get();
    if (player) {
        // Counts only the change from false to true: a flag held for 40 frames is one kick. Both
        // fighters add to the same kicks_.
        if (player->Isactionstarted && !playerKicking_) ++kicks_;
        playerKicking_ = player->Isactionstarted;
    }
    if (opponent) {
        if (opponent->Isactionstarted && !opponentKicking_) ++kicks_;
        opponentKicking_ = opponent->Isactionstarted;
    }
    if (!player || !opponent) return out;
    const bool knockedOut = player->Isdead || opponent->Isdead;
    if (!decided_ && Gamemanager::Stopchecking && knockedOut) {
        decided_ = true;
        pending_ = MatchRecord{};
        pending_.number = matchesStarted_;
        pending_.level = Database::Levelsnumber();
        // If both fighters are down, the match counts as won.
        pending_.won = opponent->Isdead;
        pending_.playerHp = player->Healthvalue;
        pending_.opponentHp = opponent->Healthvalue;
        pending_.kicks = kicks_;
        pending_.seconds = engine_.clock().time() - startedAt_;
        pending_.theme = engine_.activeSceneName();
        pending_.variant = Themeappearancecontroller::indexvalue;
    } else if (decided_ && !knockedOut) {
        // The kick count and start time run on, so the next knock-out writes a fresh record
        // covering the whole match.
        decided_ = false;  // a second chance brought the fighter back: the match goes on
    }
    return out;
}

}  // namespace kd::drivers
