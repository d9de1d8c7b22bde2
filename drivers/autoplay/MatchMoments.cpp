#include "drivers/autoplay/MatchMoments.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace kd::drivers {

namespace {
// Frames from the start of a kick to its wind-up (the knee chambered), and from the impact to the
// reaction at its widest; from the knock-out to the loser on the mat and to the victory's circle;
// from the result card's opening to the card in place.
constexpr int kWindup = 6;
constexpr int kReaction = 12;
constexpr int kOnTheMat = 75;
constexpr int kVictory = 240;
constexpr int kCardIn = 45;
const char* const kKinds[] = {"low", "middle", "high"};

int kickKind(const Basescript& f) {
    if (f.Highkickcount >= 0) return 2;
    if (f.Midkickcount >= 0) return 1;
    if (f.Lowkickcount >= 0) return 0;
    return -1;
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInTree();
}
}  // namespace

void MatchMoments::later(int frame, std::string name) {
    due_.push_back({frame, std::move(name)});
}

void MatchMoments::watchSide(Side& side, Basescript& fighter, Basescript& target, Side& targetSide,
                             const char* who, int frame) {
    const int kind = kickKind(fighter);
    if (kind >= 0 && side.kick < 0) {
        side.photographing = !side.seen[kind];
        side.seen[kind] = true;
        if (side.photographing) later(frame + kWindup, std::string(who) + "-" + kKinds[kind] + "-before");
    }
    if (kind >= 0) side.kick = kind;
    // The impact: the kick under way takes health off the other side.
    if (side.kick >= 0 && target.Healthvalue < targetSide.health) {
        if (target.Isdead) {
            later(frame, std::string(who) + "-" + kKinds[side.kick] + "-finish");
        } else if (side.photographing) {
            later(frame, std::string(who) + "-" + kKinds[side.kick] + "-impact");
            later(frame + kReaction, std::string(who) + "-" + kKinds[side.kick] + "-after");
        }
        side.photographing = false;
    }
    if (kind < 0 && !fighter.Isactionstarted) {
        side.kick = -1;
        side.photographing = false;
    }
}

std::vector<std::string> MatchMoments::afterFrame(int frame) {
    Gamemanager* gm = Gamemanager::Instance();
    if (gm && gm != match_.get()) {  // a new arena: every kind may be photographed again
        match_ = gm;
        player_ = Side{};
        opponent_ = Side{};
        decided_ = false;
        resultSeen_ = false;
    }
    Basescript* player = gm ? gm->Player.get() : nullptr;
    Basescript* opponent = gm ? gm->AIplayer.get() : nullptr;
    if (player && opponent) {
        watchSide(player_, *player, *opponent, opponent_, "you", frame);
        watchSide(opponent_, *opponent, *player, player_, "rival", frame);
        player_.health = player->Healthvalue;
        opponent_.health = opponent->Healthvalue;
        if (!decided_ && (player->Isdead || opponent->Isdead)) {
            decided_ = true;
            later(frame + kOnTheMat, "knockout");
            later(frame + kVictory, "victory");
        }
    }
    if (UIcontrol* ui = UIcontrol::Obj.get(); ui && !resultSeen_ && (shown(ui->Lcset) || shown(ui->Lfset))) {
        resultSeen_ = true;
        later(frame + kCardIn, "result");
    }

    std::vector<std::string> now;
    for (const Due& d : due_)
        if (d.frame <= frame) now.push_back(d.name);
    std::erase_if(due_, [frame](const Due& d) { return d.frame <= frame; });
    return now;
}

}  // namespace kd::drivers
