/*
 * Builds the crowd's animation clips in code and joins them into one animation graph. The held
 * poses and the idle go through a common helper that adds breathing and head sway, while the two
 * cheers are keyed by hand. The graph is steered by an integer, pose, and two triggers, Cheer1 and
 * Cheer2: the integer picks the held state, and a trigger interrupts whatever is playing. When a
 * cheer ends, the graph returns to the pose still selected, or to the idle. The graph is made on
 * the first request and then shared by its callers.
 */
#include "content/crowd/CrowdAnimations.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BoneId.h"

namespace kd::content {

namespace {

// Signs, for a skeleton standing along +y and facing +z with +x to its right, arms hanging down:
//   upper arm z: left arm outward is negative, right arm outward positive (so -z / +z raise them
//   sideways, about 170 overhead); x negative swings a limb forward;
//   lower arm x negative bends the elbow forward; lower leg x positive bends the knee back;
//   spine x positive leans forward; head x negative looks up.
std::string bone(BoneId b) {
    return std::string(boneIdName(b));
}

// These strings are filled during static initialisation, so the clips must not be built from
// another source file's static initialiser, which could run before them.
const std::string kHips = bone(BoneId::Hips), kSpine = bone(BoneId::Spine), kChest = bone(BoneId::Chest),
                  kHead = bone(BoneId::Head), kLUA = bone(BoneId::LeftUpperArm),
                  kLLA = bone(BoneId::LeftLowerArm), kRUA = bone(BoneId::RightUpperArm),
                  kRLA = bone(BoneId::RightLowerArm), kLUL = bone(BoneId::LeftUpperLeg),
                  kLLL = bone(BoneId::LeftLowerLeg), kRUL = bone(BoneId::RightUpperLeg),
                  kRLL = bone(BoneId::RightLowerLeg);

// One bone and the angles, in degrees, that a pose holds it at, with the signs described above.
struct BoneAngles {
    std::string bone;
    glm::vec3 euler;
};

// A held pose: the given angles at every key, a slow breath through the spine and a little sway
// of the head so a full stand never looks frozen.
AnimationClipPtr heldPose(const std::string& name, const std::vector<BoneAngles>& angles, float spineLean,
                          float hipsDrop, float length,
                          const std::function<void(AnimationClip&)>& extra = nullptr) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    // Equal keys at both ends hold the bone still for the whole loop.
    for (const auto& a : angles) {
        clip->rotationKey(a.bone, 0.0f, a.euler);
        clip->rotationKey(a.bone, length, a.euler);
    }
    // The spine is keyed here for every held pose, so a pose leans through spineLean and should
    // not list kSpine as well. The lean grows by 3 degrees at half time and returns, so the loop
    // closes without a jump: leaning on the knees goes 28, 31, 28.
    clip->rotationKey(kSpine, 0.0f, {spineLean, 0, 0});
    clip->rotationKey(kSpine, length * 0.5f, {spineLean + 3.0f, 0, 0});
    clip->rotationKey(kSpine, length, {spineLean, 0, 0});
    // A pose that sets the head itself keeps it still; the sway would otherwise put a second set
    // of keys on the same bone.
    bool headSet = false;
    for (const auto& a : angles) headSet |= a.bone == kHead;
    if (!headSet) {
        clip->rotationKey(kHead, 0.0f, {0, -6, 0});
        clip->rotationKey(kHead, length * 0.5f, {0, 6, 0});
        clip->rotationKey(kHead, length, {0, -6, 0});
    }
    // Without a drop the hips get no keys here, which leaves them free for extra to animate, as
    // the idle does.
    if (hipsDrop != 0.0f) {
        clip->positionKey(kHips, 0.0f, {0, -hipsDrop, 0});
        clip->positionKey(kHips, length, {0, -hipsDrop, 0});
    }
    // Runs after the common keys. It should key only bones that the list and the steps above have
    // left alone; an empty function is skipped.
    if (extra) extra(*clip);
    return clip;
}

AnimationClipPtr idleClip() {
    return heldPose("CrowdIdle",
                    {{kLUA, {0, 0, -6}}, {kRUA, {0, 0, 6}}, {kLLA, {-8, 0, 0}}, {kRLA, {-8, 0, 0}}}, 0.0f,
                    0.0f, 2.4f, [](AnimationClip& c) {
                        // Bouncing on the balls of the feet.
                        c.positionKey(kHips, 0.0f, {0, 0, 0});
                        // Two bounces fit the 2.4 second loop, and the hips are back at 0 at its
                        // end so that it repeats smoothly.
                        c.positionKey(kHips, 0.6f, {0, 0.06f, 0});
                        c.positionKey(kHips, 1.2f, {0, 0, 0});
                        c.positionKey(kHips, 1.8f, {0, 0.06f, 0});
                        c.positionKey(kHips, 2.4f, {0, 0, 0});
                    });
}

// The order is part of the contract: crowdController gives entry k - 1 to the state for pose k
// without a bounds check, so there must be at least kCrowdPoseCount clips, and inserting one
// renumbers those behind it.
std::vector<AnimationClipPtr> poseClips() {
    std::vector<AnimationClipPtr> p;
    // 1 relaxed, arms loose at the sides
    p.push_back(heldPose("CrowdPose1",
                         {{kLUA, {0, 0, -10}}, {kRUA, {0, 0, 10}}, {kLLA, {-12, 0, 0}}, {kRLA, {-12, 0, 0}}},
                         0.0f, 0.0f, 2.4f));
    // 2 arms crossed over the chest
    p.push_back(
        heldPose("CrowdPose2",
                 {{kLUA, {-35, 0, 22}}, {kRUA, {-35, 0, -22}}, {kLLA, {-95, 75, 0}}, {kRLA, {-95, -75, 0}}},
                 0.0f, 0.0f, 2.6f));
    // 3 hands on the hips
    p.push_back(
        heldPose("CrowdPose3",
                 {{kLUA, {10, 0, -40}}, {kRUA, {10, 0, 40}}, {kLLA, {-20, 0, 75}}, {kRLA, {-20, 0, -75}}},
                 -3.0f, 0.0f, 2.2f));
    // 4 waving with the right hand
    p.push_back(heldPose("CrowdPose4", {{kLUA, {0, 0, -8}}, {kLLA, {-10, 0, 0}}}, 0.0f, 0.0f, 1.6f,
                         [](AnimationClip& c) {
                             // The upper arm is held up by two equal keys while only the forearm
                             // waves. Both bones are missing from the pose's list because they are
                             // keyed here.
                             c.rotationKey(kRUA, 0.0f, {0, 0, 145});
                             c.rotationKey(kRUA, 1.6f, {0, 0, 145});
                             // Keys fall at 0, 0.4, 0.8, 1.2 and 1.6 with -25, 30, -25, 30, -25:
                             // two waves, starting and ending alike for the loop.
                             for (int k = 0; k <= 4; ++k)
                                 c.rotationKey(kRLA, 0.4f * k, {0, 0, (k % 2) ? 30.0f : -25.0f});
                         }));
    // 5 both arms up in a V
    p.push_back(heldPose("CrowdPose5", {{kLUA, {0, 0, -145}}, {kRUA, {0, 0, 145}}, {kHead, {-12, 0, 0}}},
                         -4.0f, 0.0f, 2.0f));
    // 6 hands cupped to the mouth, shouting
    p.push_back(heldPose("CrowdPose6",
                         {{kLUA, {-55, 0, 18}},
                          {kRUA, {-55, 0, -18}},
                          {kLLA, {-115, 0, 0}},
                          {kRLA, {-115, 0, 0}},
                          {kHead, {-10, 0, 0}}},
                         -5.0f, 0.0f, 2.0f));
    // 7 pointing at the ring, the other hand on the hip
    p.push_back(heldPose(
        "CrowdPose7", {{kRUA, {-85, 0, 0}}, {kRLA, {-5, 0, 0}}, {kLUA, {10, 0, -40}}, {kLLA, {-20, 0, 75}}},
        4.0f, 0.0f, 2.4f));
    // 8 hands behind the head
    p.push_back(heldPose(
        "CrowdPose8", {{kLUA, {0, 0, -150}}, {kRUA, {0, 0, 150}}, {kLLA, {0, 0, 115}}, {kRLA, {0, 0, -115}}},
        -6.0f, 0.0f, 2.8f));
    // 9 leaning on the knees
    p.push_back(heldPose("CrowdPose9",
                         {{kLUA, {-30, 0, -5}},
                          {kRUA, {-30, 0, 5}},
                          {kLLA, {-15, 0, 0}},
                          {kRLA, {-15, 0, 0}},
                          {kLUL, {-30, 0, -4}},
                          {kRUL, {-30, 0, 4}},
                          {kLLL, {40, 0, 0}},
                          {kRLL, {40, 0, 0}},
                          {kHead, {-20, 0, 0}}},
                         28.0f, 0.3f, 2.4f));
    // 10 clapping slowly
    p.push_back(heldPose("CrowdPose10", {{kLLA, {-75, 0, 0}}, {kRLA, {-75, 0, 0}}}, 0.0f, 0.0f, 1.0f,
                         [](AnimationClip& c) {
                             for (int k = 0; k <= 4; ++k) {
                                 // Positive z brings the left arm inward and negative z the right,
                                 // so the arms mirror each other. The odd keys, at 0.25 and 0.75,
                                 // bring the hands together, which gives two claps a loop.
                                 const float in = (k % 2) ? 32.0f : 14.0f;
                                 c.rotationKey(kLUA, 0.25f * k, {-45, 0, in});
                                 c.rotationKey(kRUA, 0.25f * k, {-45, 0, -in});
                             }
                         }));
    // 11 a fist raised high
    p.push_back(heldPose("CrowdPose11",
                         {{kRUA, {0, 0, 165}}, {kLUA, {0, 0, -10}}, {kLLA, {-15, 0, 0}}, {kHead, {-8, 0, 0}}},
                         -3.0f, 0.0f, 2.0f));
    // 12 leaning back, both thumbs up
    p.push_back(heldPose("CrowdPose12",
                         {{kLUA, {-55, 0, -12}},
                          {kRUA, {-55, 0, 12}},
                          {kLLA, {-70, 0, 0}},
                          {kRLA, {-70, 0, 0}},
                          {kHead, {-6, 0, 0}}},
                         -12.0f, 0.0f, 2.0f));
    return p;
}

// Arms thrown up and a jump.
AnimationClipPtr cheer1Clip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "CrowdCheer1";
    c->length = 1.1f;
    // The four tables are read by column, one key each. At 0.15 the body crouches with hips at
    // -0.2 and knees at 35; at 0.35 it is at the top of the jump with straight legs and arms at
    // 165; at 0.6 the knees give again for the landing.
    const float t[] = {0.0f, 0.15f, 0.35f, 0.6f, 0.85f, 1.1f};
    const float hips[] = {0.0f, -0.2f, 0.55f, -0.08f, 0.0f, 0.0f};
    const float knees[] = {0.0f, 35.0f, 0.0f, 20.0f, 0.0f, 0.0f};
    const float arms[] = {10.0f, 40.0f, 165.0f, 160.0f, 150.0f, 20.0f};
    for (int k = 0; k < 6; ++k) {
        // Only the key at the top of the jump uses Out; the others are smooth.
        const Ease e = k == 2 ? Ease::Out : Ease::Smooth;
        c->positionKey(kHips, t[k], {0, hips[k], 0}, e);
        // The thigh swings forward by 0.6 of the knee bend, so a knee at 35 goes with a thigh at
        // -21 and the legs fold under the body.
        c->rotationKey(kLUL, t[k], {-knees[k] * 0.6f, 0, 0}, e);
        c->rotationKey(kRUL, t[k], {-knees[k] * 0.6f, 0, 0}, e);
        c->rotationKey(kLLL, t[k], {knees[k], 0, 0}, e);
        c->rotationKey(kRLL, t[k], {knees[k], 0, 0}, e);
        c->rotationKey(kLUA, t[k], {0, 0, -arms[k]}, e);
        c->rotationKey(kRUA, t[k], {0, 0, arms[k]}, e);
        // The elbows straighten to 10 degrees for the keys with the arms overhead, and bend to 20
        // otherwise.
        c->rotationKey(kLLA, t[k], {k >= 2 && k <= 4 ? -10.0f : -20.0f, 0, 0}, e);
        c->rotationKey(kRLA, t[k], {k >= 2 && k <= 4 ? -10.0f : -20.0f, 0, 0}, e);
    }
    c->rotationKey(kHead, 0.0f, {0, 0, 0});
    // The head tips back furthest at the same moment as the top of the jump.
    c->rotationKey(kHead, 0.35f, {-18, 0, 0});
    c->rotationKey(kHead, 0.85f, {-12, 0, 0});
    c->rotationKey(kHead, 1.1f, {0, 0, 0});
    return c;
}

// Three fist pumps with the right arm, the left one swinging out.
AnimationClipPtr cheer2Clip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "CrowdCheer2";
    c->length = 1.2f;
    c->rotationKey(kRUA, 0.0f, {0, 0, 15});
    // The upper arm stays raised from 0.15 to 1.0, and the pumping of the forearm falls inside
    // that stretch.
    c->rotationKey(kRUA, 0.15f, {-20, 0, 150});
    c->rotationKey(kRUA, 1.0f, {-20, 0, 150});
    c->rotationKey(kRUA, 1.2f, {0, 0, 15});
    for (int k = 0; k <= 6; ++k) {
        // Seven keys from 0.15 to 0.99. The elbow is bent at k 1, 3 and 5 and nearly straight at
        // the even ones, which makes the three pumps.
        const float at = 0.15f + 0.14f * k;
        c->rotationKey(kRLA, at, {(k % 2) ? -95.0f : -10.0f, 0, 0}, (k % 2) ? Ease::Out : Ease::In);
    }
    // The end keys are added after the pumps, so this clip relies on rotationKey taking keys out
    // of time order.
    c->rotationKey(kRLA, 0.0f, {-15, 0, 0});
    c->rotationKey(kRLA, 1.2f, {-15, 0, 0});
    c->rotationKey(kLUA, 0.0f, {0, 0, -10});
    c->rotationKey(kLUA, 0.3f, {-20, 0, -70});
    c->rotationKey(kLUA, 0.9f, {-20, 0, -60});
    c->rotationKey(kLUA, 1.2f, {0, 0, -10});
    c->rotationKey(kChest, 0.0f, {0, 0, 0});
    c->rotationKey(kChest, 0.3f, {-6, 0, -6});
    c->rotationKey(kChest, 0.9f, {-6, 0, -6});
    c->rotationKey(kChest, 1.2f, {0, 0, 0});
    // Head and hips use the same times as the forearm: with each bent elbow the head tips back and
    // the body lifts by 0.12. A change to the beat has to be made in all three loops.
    for (int k = 0; k <= 6; ++k) c->rotationKey(kHead, 0.15f + 0.14f * k, {(k % 2) ? -15.0f : 2.0f, 0, 0});
    for (int k = 0; k <= 6; ++k) c->positionKey(kHips, 0.15f + 0.14f * k, {0, (k % 2) ? 0.12f : 0.0f, 0});
    return c;
}

}  // namespace

// The state name for a pose counted from 1, so 3 gives "Pose3". The number is not checked against
// kCrowdPoseCount.
std::string crowdPoseState(int pose) {
    return "Pose" + std::to_string(pose);
}

AnimationGraphPtr crowdController() {
    // A local static is built once, on the first call, and later calls return the same graph. What
    // is specific to one spectator therefore cannot be stored in it.
    static const AnimationGraphPtr controller = [] {
        auto c = std::make_shared<AnimationGraph>();
        c->addTrigger("Cheer1");
        c->addTrigger("Cheer2");
        // The initial 0 matches no pose, since they count from 1, so the graph stays in the idle
        // until a pose is set.
        c->addInteger("pose", 0);
        const int idle = c->addState("Idle", idleClip());
        c->defaultState = idle;
        const auto clips = poseClips();
        std::vector<int> poseStates;
        for (int k = 1; k <= kCrowdPoseCount; ++k)
            poseStates.push_back(c->addState(crowdPoseState(k), clips[static_cast<std::size_t>(k - 1)]));
        const int cheer1 = c->addState("Cheer1", cheer1Clip());
        const int cheer2 = c->addState("Cheer2", cheer2Clip());

        // A cheer starts from anywhere, a new one restarting a running one.
        for (auto [state, trigger] : {std::pair{cheer1, "Cheer1"}, std::pair{cheer2, "Cheer2"}}) {
            auto& t =
                c->addTransition(AnimationGraph::kAnyState, state, {{ConditionMode::TriggerSet, trigger, 0}});
            // A short fade, less than half that of the pose changes, so that the cheer answers its
            // trigger quickly.
            t.fadeSeconds = 0.12f;
            t.canTransitionToSelf = true;
        }
        for (int k = 1; k <= kCrowdPoseCount; ++k) {
            const int pose = poseStates[static_cast<std::size_t>(k - 1)];
            // Poses are not linked to each other. Going from 2 to 5 leaves Pose2 because pose is
            // no longer 2, and then the idle passes on to Pose5.
            c->addTransition(idle, pose, {{ConditionMode::Equals, "pose", k}}).fadeSeconds = 0.25f;
            // A changed pose goes back through the idle.
            c->addTransition(pose, idle, {{ConditionMode::NotEquals, "pose", k}}).fadeSeconds = 0.25f;
            for (int cheer : {cheer1, cheer2}) {
                // A cheer goes straight back to the selected pose without passing through the
                // idle. The number is compared when the cheer ends, so a pose changed meanwhile is
                // picked up.
                auto& back = c->addTransition(cheer, pose, {{ConditionMode::Equals, "pose", k}});
                back.waitsForEnd = true;
                back.exitTime = 1.0f;
                back.fadeSeconds = 0.3f;
            }
        }
        for (int cheer : {cheer1, cheer2}) {
            // This exit has no condition and covers pose 0, where none of the pose exits match.
            // With a pose selected both kinds are ready at the clip's end, so keep this one added
            // after them.
            auto& back = c->addTransition(cheer, idle);
            back.waitsForEnd = true;
            back.exitTime = 1.0f;
            back.fadeSeconds = 0.3f;
        }
        return AnimationGraphPtr(std::move(c));
    }();
    return controller;
}

}  // namespace kd::content
