/*
 * Turns a set of clip builders into the animation graph that drives a fighter. Each builder yields
 * a plain and a mirrored clip; tables of clip and speed then become states, and a state's place in
 * its table is the parameter value that plays it. Both controller functions end in the same
 * assembly and differ only in where the builders come from. The tables, the parameter ranges and
 * the kick counts describe the same numbering, so a change to one must be carried into the others.
 */
#include "content/fighter/FighterClips.h"

#include <map>

#include "content/data/DataError.h"
#include "content/data/FighterClipTable.h"
#include "content/fighter/FighterPose.h"

namespace kd::content {

namespace {

using Cond = AnimationGraph::Condition;
constexpr int kAny = AnimationGraph::kAnyState;

// ---------------------------------------------------------------- the controller

struct Variant {
    // Several variants may hold the same clip: the tempo is handed to the state, so "MidTeep" at
    // 1.0, 1.15 and 1.05 needs one clip and three states.
    AnimationClipPtr clip;
    float speed;
};

// The graph over the clips of fighter_clips.json (`file`, for errors).
AnimationGraphPtr makeController(const std::vector<ClipBuilder>& builders, const std::string& file) {
    // Every integer starts at -1 because table positions start at 0: a start value of 0 would
    // already satisfy the conditions for the first kick, reaction and victory.
    auto c = std::make_shared<AnimationGraph>();
    for (const auto& r : fighterParameterRanges()) c->addInteger(r.name, -1);
    c->addTrigger("Walk");

    // Clips, each built once (a mirror is a clip of its own).
    std::map<std::string, AnimationClipPtr> clips;
    // Both versions are stored under the name the build gives them, so the tables can ask for
    // "LowRoundKickMirror" though only "LowRoundKick" has a builder. If two builders share a name,
    // the later one replaces the earlier in the map.
    auto add = [&](const ClipBuilder& b) {
        for (bool mirror : {false, true}) {
            AnimationClipPtr clip = b.build(mirror);
            clips[clip->name] = clip;
        }
    };
    for (const ClipBuilder& b : builders) add(b);
    // A missing name throws while the graph is being assembled, not later when a fight first needs
    // that state.
    const auto clip = [&](const char* name) {
        const auto it = clips.find(name);
        if (it == clips.end())
            throw DataError(file + ": the fighter's graph needs a clip named \"" + name + "\"");
        return it->second;
    };
    auto v = [&](const char* name, float speed = 1.0f) { return Variant{clip(name), speed}; };

    // The guard has to exist before the states below, since their ways back all lead to its index.
    const int stance = c->addState("Stance", clip("Stance"));
    c->defaultState = stance;

    // Which clip each value plays. Mirrors kick with the other leg; tempo changes make the rest.
    const std::vector<Variant> low = {v("LowRoundKick"), v("LowSnapKick"), v("LowStompKick"),
                                      v("LowRoundKickMirror", 1.1f)};
    // Position is meaning here: entry 14, counted from 0, is the power kick that "Midkickcount" 14
    // plays. Inserting an entry anywhere but at the end renumbers all that follow it.
    const std::vector<Variant> mid = {v("MidTeep"),
                                      v("MidRoundKick"),
                                      v("MidSideKick"),
                                      v("MidTeepMirror"),
                                      v("MidRoundKickMirror"),
                                      v("MidSideKickMirror"),
                                      v("MidTeep", 1.15f),
                                      v("MidRoundKick", 1.15f),
                                      v("MidSideKick", 0.9f),
                                      v("MidTeepMirror", 0.9f),
                                      v("MidRoundKickMirror", 1.15f),
                                      v("MidSideKickMirror", 1.1f),
                                      v("MidRoundKick", 0.9f),
                                      v("MidTeep", 1.05f),
                                      v("PowerSpinBackKick"),
                                      v("MidRoundKickMirror", 0.9f),
                                      v("MidSideKick", 1.15f)};
    // Twelve entries for the values 0..11, with the power kick last, at 11.
    const std::vector<Variant> high = {v("HighRoundKick"),
                                       v("HighJumpFrontKick"),
                                       v("HighAxeKick"),
                                       v("HighRoundKickMirror"),
                                       v("HighJumpFrontKickMirror"),
                                       v("HighAxeKickMirror"),
                                       v("HighRoundKick", 1.1f),
                                       v("HighJumpFrontKick", 0.9f),
                                       v("HighAxeKick", 1.1f),
                                       v("HighRoundKickMirror", 0.9f),
                                       v("HighJumpFrontKickMirror", 1.1f),
                                       v("PowerSpinJumpKick")};
    const std::vector<Variant> lowHit = {
        v("LowHitSwept"), v("LowHitBuckle"),     v("LowHitSweptMirror"),     v("LowHitBuckleMirror"),
        v("LowHitHop"),   v("LowHitPowerSweep"), v("LowHitPowerSweepMirror")};
    const std::vector<Variant> midHit = {v("MidHitFold"),          v("MidHitTwist"),
                                         v("MidHitTwistMirror"),   v("MidHitStagger"),
                                         v("MidHitDeep"),          v("MidHitFold", 1.15f),
                                         v("MidHitStaggerMirror"), v("MidHitDeepMirror"),
                                         v("MidHitTwist", 1.1f),   v("MidHitFoldMirror", 0.9f),
                                         v("MidHitPower")};
    // The power reactions fill 11..16 and the ordinary ones 0..10, so a new ordinary reaction
    // cannot simply be appended without breaking that split.
    const std::vector<Variant> highHit = {v("HighHitSnapBack"),
                                          v("HighHitSide"),
                                          v("HighHitSideMirror"),
                                          v("HighHitSpin"),
                                          v("HighHitSpinMirror"),
                                          v("HighHitKnockBack"),
                                          v("HighHitSnapBack", 1.15f),
                                          v("HighHitKnockBackMirror"),
                                          v("HighHitSide", 1.1f),
                                          v("HighHitSideMirror", 0.9f),
                                          v("HighHitSnapBackMirror", 0.9f),
                                          v("HighHitPowerFall"),
                                          v("HighHitPowerFallMirror"),
                                          v("HighHitPowerSpin"),
                                          v("HighHitPowerSpinMirror"),
                                          v("HighHitPowerFallMirror", 1.1f),
                                          v("HighHitPowerSpin", 1.1f)};
    // Six entries take "Idlecount" 0..5; this size is also the offset of 6 that the antics use
    // further down.
    const std::vector<Variant> idles = {v("IdleBounce"),    v("IdleShift"),       v("IdleBreathe"),
                                        v("IdleShoulders"), v("IdleShiftMirror"), v("IdleGloveTap")};
    const std::vector<Variant> antics = {v("AnticShrug"),       v("AnticTaunt"),   v("AnticStretch"),
                                         v("AnticNeck"),        v("AnticFlex"),    v("AnticKneeLift"),
                                         v("AnticTauntMirror"), v("AnticHopDance")};
    const std::vector<Variant> victories = {v("VictoryJump"), v("VictoryFlex"), v("VictoryBow"),
                                            v("VictoryPoint")};

    // Actions from any state: a kick or a reaction interrupts whatever plays (also a walk) and
    // returns to the guard by exit time.
    auto actions = [&](const char* param, const char* prefix, const std::vector<Variant>& vs, float fadeIn) {
        for (std::size_t i = 0; i < vs.size(); ++i) {
            const int s = c->addState(std::string(prefix) + std::to_string(i), vs[i].clip, vs[i].speed);
            // The condition holds in the guard as well, so an integer left at its value after the
            // clip has ended would ask for the same action again.
            c->addTransition(kAny, s, {Cond{ConditionMode::Equals, param, static_cast<int>(i)}}).fadeSeconds =
                fadeIn;
            // This way back carries no condition, only the wait for the end, so resetting the
            // integer midway does not cut the action short. The reference matters: settings made
            // on a copy would never reach the graph.
            auto& back = c->addTransition(s, stance);
            back.waitsForEnd = true;
            back.fadeSeconds = 0.12f;
        }
    };
    // Reactions blend in over 0.04 s, half the time of a kick, so the pose of being hit shows
    // sooner.
    actions("Lowkickhit", "LowHit", lowHit, 0.04f);
    actions("Midkickhit", "MidHit", midHit, 0.04f);
    actions("Highkickhit", "HighHit", highHit, 0.04f);
    actions("Lowkickcount", "LowKick", low, 0.08f);
    actions("Midkickcount", "MidKick", mid, 0.08f);
    actions("Highkickcount", "HighKick", high, 0.08f);

    // Victory poses loop until "Victory" changes (a revive).
    for (std::size_t i = 0; i < victories.size(); ++i) {
        const int s = c->addState("Victory" + std::to_string(i), victories[i].clip);
        c->addTransition(kAny, s, {Cond{ConditionMode::Equals, "Victory", static_cast<int>(i)}}).fadeSeconds =
            0.25f;
        // This exit does not wait for the end of the clip. Going from 1 to -1 leads only back to
        // the guard, while going from 1 to 2 also meets the entry condition of the next pose.
        c->addTransition(s, stance, {Cond{ConditionMode::NotEquals, "Victory", static_cast<int>(i)}})
            .fadeSeconds = 0.2f;
    }

    // Idles: the guard and the idle variants switch to the variant "Idlecount" names. An antic
    // starts from an idle variant and ends in the guard, which does not start antics, so an antic
    // plays once even though "Idlecount" keeps its value.
    std::vector<int> idleStates;
    for (std::size_t i = 0; i < idles.size(); ++i)
        idleStates.push_back(c->addState("Idle" + std::to_string(i), idles[i].clip, idles[i].speed));
    std::vector<int> anticStates;
    // The state's name carries its parameter value: the first antic is "Antic6". A seventh idle
    // would claim value 6 too, so the offset here, the one in the transitions below and the range
    // of "Idlecount" must move together.
    for (std::size_t i = 0; i < antics.size(); ++i)
        anticStates.push_back(c->addState("Antic" + std::to_string(i + 6), antics[i].clip, antics[i].speed));
    const int walk = c->addState("Walk", clip("Walk"));

    // A copy, so that adding the guard leaves the list of idle variants without it; the antic loop
    // below relies on that.
    std::vector<int> idleLike = idleStates;
    idleLike.push_back(stance);
    for (int from : idleLike) {
        // The state's own variant is skipped, as "Idlecount" usually still holds its value and
        // would otherwise keep asking it to start over. The guard is not in the list, so it gets
        // all six transitions and each idle five.
        for (std::size_t i = 0; i < idleStates.size(); ++i)
            if (idleStates[i] != from)
                c->addTransition(from, idleStates[i],
                                 {Cond{ConditionMode::Equals, "Idlecount", static_cast<int>(i)}})
                    .fadeSeconds = 0.25f;
        c->addTransition(from, walk, {Cond{ConditionMode::TriggerSet, "Walk", 0}}).fadeSeconds = 0.15f;
    }
    // With "Idlecount" at 9, an idle goes to index 3, "AnticNeck". Afterwards the guard has no
    // transition for 9 and stays until the value falls within 0..5 or something else interrupts.
    for (int from : idleStates)
        for (std::size_t i = 0; i < anticStates.size(); ++i)
            c->addTransition(from, anticStates[i],
                             {Cond{ConditionMode::Equals, "Idlecount", static_cast<int>(i) + 6}})
                .fadeSeconds = 0.2f;
    for (int s : anticStates) {
        // Walking need not wait for an antic to finish; without this transition the trigger would
        // go unanswered until the guard is reached.
        c->addTransition(s, walk, {Cond{ConditionMode::TriggerSet, "Walk", 0}}).fadeSeconds = 0.15f;
        auto& back = c->addTransition(s, stance);
        back.waitsForEnd = true;
        back.fadeSeconds = 0.25f;
    }
    // The game sets "Walk" every frame while walking in and resets it when the walk ends.
    c->addTransition(walk, stance, {Cond{ConditionMode::TriggerNotSet, "Walk", 0}}).fadeSeconds = 0.15f;
    return c;
}

}  // namespace

// Both bounds are inclusive, so the last value is the table's size minus one: 17 middle kicks give
// 0..16. The graph declares its integers from this list, so a parameter used in a condition must
// appear here. The list is created on the first call and lives until the program ends, so the
// reference may be kept.
const std::vector<FighterParameterRange>& fighterParameterRanges() {
    static const std::vector<FighterParameterRange> ranges = {
        {"Lowkickcount", 0, 3}, {"Midkickcount", 0, 16}, {"Highkickcount", 0, 11}, {"Lowkickhit", 0, 6},
        {"Midkickhit", 0, 10},  {"Highkickhit", 0, 16},  {"Idlecount", 0, 13},     {"Victory", 0, 3},
    };
    return ranges;
}

// For builders the caller already has; `file` is used only to name the source in error messages.
AnimationGraphPtr makeFighterController(const std::vector<ClipBuilder>& clips, const std::string& file) {
    return makeController(clips, file);
}

// Reads the builders from the folder, then passes the full path of the clip file along for the
// same error messages.
AnimationGraphPtr loadFighterController(const std::filesystem::path& folder) {
    return makeController(loadFighterClips(folder), (folder / kFighterClipsFile).string());
}

// The names must match the declared integers letter for letter. They are string literals, so the
// pointer stays valid.
const char* kickParameter(KickHeight h) {
    switch (h) {
        case KickHeight::Low:
            return "Lowkickcount";
        case KickHeight::Middle:
            return "Midkickcount";
        case KickHeight::High:
            return "Highkickcount";
    }
    // Reached only by a value that is none of the enumerators; the empty name belongs to no
    // declared parameter.
    return "";
}

// Valid variants run from 0 to this count minus one, so each number equals the size of its kick
// table and the range's last value plus one.
int kickVariantCount(KickHeight h) {
    switch (h) {
        case KickHeight::Low:
            return 4;
        case KickHeight::Middle:
            return 17;
        case KickHeight::High:
            return 12;
    }
    return 0;
}

}  // namespace kd::content
