#include "content/fighter/FighterPose.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace kd::content {

namespace {

glm::vec3 mirrorEuler(const glm::vec3& e) {
    return {e.x, -e.y, -e.z};
}

LegPose mixLeg(const LegPose& a, const LegPose& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.flex, b.flex), m(a.abduct, b.abduct), m(a.twist, b.twist), m(a.knee, b.knee),
            m(a.ankle, b.ankle)};
}
ArmPose mixArm(const ArmPose& a, const ArmPose& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.flex, b.flex), m(a.abduct, b.abduct), m(a.twist, b.twist), m(a.elbow, b.elbow),
            m(a.wrist, b.wrist)};
}

// A limb hangs along -y in the bind pose. Its swing is one turn about a horizontal axis: `flex`
// carries it forward, `abduct` outward (toward +x on the right side, -x on the left), both at once
// diagonally; `twist` turns it about its own length first. So a leg raised 90 to the side and bent
// at the knee folds its shin horizontally, as a round kick wants, and a leg raised 90 forward folds
// its shin down, as a front kick wants.
glm::quat limb(float flex, float abduct, float twist, bool right) {
    const float s = right ? 1.0f : -1.0f;
    const glm::vec3 axis(-flex, 0.0f, s * abduct);  // degrees along each axis
    const float angle = glm::length(axis);
    const glm::quat swing =
        angle > 1e-4f ? glm::angleAxis(glm::radians(angle), axis / angle) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return swing * glm::angleAxis(glm::radians(twist), glm::vec3(0.0f, 1.0f, 0.0f));
}
glm::quat euler(const glm::vec3& e) {
    return math::fromEuler(e);
}

// Toes outward turns the right leg toward +x (a positive turn about y); an elbow outward turns the
// right arm the other way.
glm::quat upperLeg(const LegPose& l, bool right) {
    return limb(l.flex, l.abduct, right ? l.twist : -l.twist, right);
}
glm::quat lowerLeg(const LegPose& l) {
    return euler({l.knee, 0.0f, 0.0f});
}  // bend: shin back
glm::quat foot(const LegPose& l) {
    return euler({l.ankle, 0.0f, 0.0f});
}  // point: toes down
glm::quat upperArm(const ArmPose& a, bool right) {
    return limb(a.flex, a.abduct, right ? -a.twist : a.twist, right);
}
glm::quat lowerArm(const ArmPose& a) {
    return euler({-a.elbow, 0.0f, 0.0f});
}  // bend: forearm forward
glm::quat hand(const ArmPose& a) {
    return euler({a.wrist, 0.0f, 0.0f});
}

}  // namespace

Pose Pose::mirrored() const {
    Pose m;
    m.hipsOffset = {-hipsOffset.x, hipsOffset.y, hipsOffset.z};
    m.hips = mirrorEuler(hips);
    m.spine = mirrorEuler(spine);
    m.chest = mirrorEuler(chest);
    m.neck = mirrorEuler(neck);
    m.head = mirrorEuler(head);
    // The helpers are written per side, so mirroring is a plain swap.
    m.leftLeg = rightLeg;
    m.rightLeg = leftLeg;
    m.leftArm = rightArm;
    m.rightArm = leftArm;
    return m;
}

Pose mix(const Pose& a, const Pose& b, float t) {
    Pose p;
    auto v = [t](const glm::vec3& x, const glm::vec3& y) { return x + (y - x) * t; };
    p.hipsOffset = v(a.hipsOffset, b.hipsOffset);
    p.hips = v(a.hips, b.hips);
    p.spine = v(a.spine, b.spine);
    p.chest = v(a.chest, b.chest);
    p.neck = v(a.neck, b.neck);
    p.head = v(a.head, b.head);
    p.leftLeg = mixLeg(a.leftLeg, b.leftLeg, t);
    p.rightLeg = mixLeg(a.rightLeg, b.rightLeg, t);
    p.leftArm = mixArm(a.leftArm, b.leftArm, t);
    p.rightArm = mixArm(a.rightArm, b.rightArm, t);
    return p;
}

ClipBuilder::ClipBuilder(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

ClipBuilder& ClipBuilder::key(float time, const Pose& pose, Ease ease) {
    poses_.push_back(Keyed{time, pose, ease});
    return *this;
}

ClipBuilder& ClipBuilder::root(float time, const glm::vec3& displacement, Ease ease) {
    root_.push_back(RootKey{time, displacement, ease});
    return *this;
}

ClipBuilder& ClipBuilder::event(float time, std::string operation) {
    events_.push_back(AnimationEvent{time, std::move(operation)});
    return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::build(bool mirror) const {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = mirror ? name_ + "Mirror" : name_;
    clip->length = length_;
    clip->loop = loop_;
    for (const Keyed& k : poses_) {
        const Pose p = mirror ? k.pose.mirrored() : k.pose;
        const float t = k.time;
        clip->positionKey("Hips", t, p.hipsOffset, k.ease);
        clip->rotationKey("Hips", t, euler(p.hips), k.ease);
        clip->rotationKey("Spine", t, euler(p.spine), k.ease);
        clip->rotationKey("Chest", t, euler(p.chest), k.ease);
        clip->rotationKey("Neck", t, euler(p.neck), k.ease);
        clip->rotationKey("Head", t, euler(p.head), k.ease);
        clip->rotationKey("LeftUpperLeg", t, upperLeg(p.leftLeg, false), k.ease);
        clip->rotationKey("LeftLowerLeg", t, lowerLeg(p.leftLeg), k.ease);
        clip->rotationKey("LeftFoot", t, foot(p.leftLeg), k.ease);
        clip->rotationKey("RightUpperLeg", t, upperLeg(p.rightLeg, true), k.ease);
        clip->rotationKey("RightLowerLeg", t, lowerLeg(p.rightLeg), k.ease);
        clip->rotationKey("RightFoot", t, foot(p.rightLeg), k.ease);
        clip->rotationKey("LeftUpperArm", t, upperArm(p.leftArm, false), k.ease);
        clip->rotationKey("LeftLowerArm", t, lowerArm(p.leftArm), k.ease);
        clip->rotationKey("LeftHand", t, hand(p.leftArm), k.ease);
        clip->rotationKey("RightUpperArm", t, upperArm(p.rightArm, true), k.ease);
        clip->rotationKey("RightLowerArm", t, lowerArm(p.rightArm), k.ease);
        clip->rotationKey("RightHand", t, hand(p.rightArm), k.ease);
    }
    for (const RootKey& r : root_)
        clip->rootKey(r.time, mirror ? glm::vec3(-r.value.x, r.value.y, r.value.z) : r.value, r.ease);
    for (const auto& e : events_) clip->addEvent(e.time, e.operation);
    return clip;
}

}  // namespace kd::content
