#pragma once
// The procedural fighter: a humanoid skeleton with chunky, toy-like body parts, a face, the
// animation controller with every clip, ragdoll bodies for the body parts, the root's capsule and
// the power-attack and defence effects. The game puts its fighter scripts on the root.
//
//   root (layer 8; Animator, Face, CapsuleCollider radius 2; no RigidBody: the game adds the
//   │     fighter's own body, whose shape the capsule then is)
//   └ Hips ─ Spine ─ Chest ─ Neck ─ Head
//     │              ├ LeftUpperArm ─ LeftLowerArm ─ LeftHand      (and the right arm)
//     ├ LeftUpperLeg ─ LeftLowerLeg ─ LeftFoot                      (and the right leg)
//
// The fighter faces +z and stands about 5 units tall; at 5 units from an opponent facing it, its
// kicks meet the opponent's shins, belly or head at their impact frame.
//
// Physics layers: the root is on layer 8 and the body parts on layer 9 (the game moves them to
// its own layers). A fighter's own parts always overlap its capsule, so the scene's collision
// matrix must keep layer 8 apart from the body-part layers (8–9 and 8–10 off) while they live.
#include <vector>

#include "content/fighter/FighterClips.h"  // the shared controller and its parameters
#include "content/fighter/FighterLook.h"

namespace kd {
class Animator;
class CapsuleCollider;
class Engine;
class RigidBody;
class SceneObject;
}  // namespace kd

namespace kd::content {

class Face;

struct FighterParts {
    SceneObject* root = nullptr;
    Animator* animator = nullptr;
    Face* face = nullptr;
    CapsuleCollider* capsule = nullptr;  // on the root
    // The ragdoll: hips, chest, head, upper and lower legs, upper and lower arms. Kinematic and
    // without gravity while the fighter lives (the animation moves them), jointed with limits.
    std::vector<RigidBody*> bodyParts;
    SceneObject* hips = nullptr;
    SceneObject* head = nullptr;
    SceneObject* leftFoot = nullptr;
    SceneObject* rightFoot = nullptr;
    // Inactive until the game shows them: flames on the right (power-kicking) leg and a glowing
    // aura; a translucent blue shield.
    std::vector<SceneObject*> fireEffects;
    std::vector<SceneObject*> defenceEffects;
};

// Builds a fighter at the world origin (move its root afterwards), animated by `controller` (the
// game data's fighter graph). Works inside a template builder too, where the copy's hooks run when
// it is instantiated.
FighterParts buildFighter(Engine& engine, const FighterLook& look, const AnimationGraphPtr& controller);

// The parts of a fighter built by buildFighter, found again under its root (a template copy).
FighterParts fighterPartsOf(SceneObject& root);

}  // namespace kd::content
