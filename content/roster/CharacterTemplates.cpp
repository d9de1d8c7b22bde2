/*
 * Registers factories that build the roster's figures on demand, in two forms per character. Both
 * start from the same buildFighter result: the match form gains a kinematic body, two controllers
 * wired with the character's data and a portrait, while the display form loses its physics and
 * moves to the showroom layer. Nothing is built at registration; a figure comes into being when
 * its template name, prefix plus index, is spawned. Bonus targets are registered under the match
 * prefix too, so a spawner can ask for either by number.
 */
#include "content/roster/CharacterTemplates.h"

#include <string>

#include "content/data/CharacterTable.h"
#include "content/fighter/Fighter.h"
#include "content/interface/BonusTarget.h"
#include "content/roster/Portraitbinder.h"
#include "content/roster/Portraits.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/match/AIplayercontroller.h"
#include "game/match/Createplayer.h"
#include "game/match/Playercontroller.h"

namespace kd::content {

namespace {

// Any build other than Slim or Heavy falls to Normal, so a build added to FighterBuild needs its
// own case here to be told apart.
Basescript::Playerphysique physiqueOf(FighterBuild b) {
    switch (b) {
        case FighterBuild::Slim:
            return Basescript::Playerphysique::Slim;
        case FighterBuild::Heavy:
            return Basescript::Playerphysique::Heavy;
        default:
            return Basescript::Playerphysique::Normal;
    }
}

// What a fighter script reads from its character.
void wire(Basescript& f, const FighterParts& parts, const RosterCharacter& c) {
    f.Playeranim = parts.animator;
    f.Currentplayercollider = parts.capsule;
    for (RigidBody* b : parts.bodyParts) f.Allbodyparts.emplace_back(b);
    for (SceneObject* o : parts.fireEffects) f.Fireeffects.emplace_back(o);
    for (SceneObject* o : parts.defenceEffects) f.Defenceeffects.emplace_back(o);
    f.Currentplayertype = c.look.gender == FighterGender::Female ? Basescript::Playertype::Femaletype
                                                                 : Basescript::Playertype::MalePlayer;
    f.Currentplayerphysique = physiqueOf(c.look.build);
    // Starting health and power come from the character table, the same two values the roster
    // screen writes beside the model.
    f.Healthvalue = c.table.PlayerInitialhealthvalue;
    f.Powervalue = c.table.PlayerInitialpowervalue;
    f.Playerindexvalue = c.index;
    f.Playeravatar = "circle";  // the panel's picture shape while the portrait is not in yet
}

SceneObject& buildCharacter(Engine& e, const RosterCharacter& c, const AnimationGraphPtr& controller) {
    FighterParts parts = buildFighter(e, c.look, controller);
    SceneObject& root = *parts.root;
    // The name repeats the key the template is registered under: index 3 gives the prefix followed
    // by 3.
    root.setName(std::string(Createplayer::Templateprefix) + std::to_string(c.index));
    // The fighter's own body follows the animation and the director's placement: kinematic, so
    // root motion and the clamp move it, and its capsule keeps the other's ragdoll at bay.
    RigidBody& body = root.attach<RigidBody>();
    body.setMass(70.0f);
    body.setMovedByCode(true);
    body.setHasGravity(false);
    // Both controllers get identical wiring, so whichever one stays on the fighter is complete
    // without further setup.
    wire(root.attach<Playercontroller>(), parts, c);
    wire(root.attach<AIplayercontroller>(), parts, c);
    // The binder picks the panel picture by the controller it finds, testing for Playercontroller
    // first.
    root.attach<Portraitbinder>().portrait = portraitOf(c.look);
    return root;
}

void onShowroomLayer(SceneObject& o) {
    o.setLayer(kShowroomLayer);
    for (SceneObject* ch : o.children()) onShowroomLayer(*ch);
}

// Builds the complete fighter and then strips it, so the model in the roster cannot drift from the
// look of the one that fights.
SceneObject& buildDisplayModel(Engine& e, const RosterCharacter& c, const AnimationGraphPtr& controller) {
    FighterParts parts = buildFighter(e, c.look, controller);
    SceneObject& root = *parts.root;
    root.setName(std::string(kDisplayModelPrefix) + std::to_string(c.index));
    // A figure to look at: no bodies, joints or colliders.
    std::vector<Component*> physics;
    // Components are gathered first and removed afterwards, so the searches never walk a tree that
    // is changing. Colliders and joints come before the rigid bodies in the list, so the parts
    // that lean on a body go before it.
    std::vector<Collider*> colliders;
    root.findAllInChildren(colliders);
    for (Collider* col : colliders) physics.push_back(col);
    std::vector<Joint*> joints;
    root.findAllInChildren(joints);
    for (Joint* j : joints) physics.push_back(j);
    std::vector<RigidBody*> bodies;
    root.findAllInChildren(bodies);
    for (RigidBody* b : bodies) physics.push_back(b);
    // The parts sit on different objects of the figure, so each is removed through its own owner
    // rather than through the root.
    for (Component* p : physics) p->object().removeComponent(*p);
    // The showroom camera draws this one layer only, so a child left on another layer would be
    // missing from the picture.
    onShowroomLayer(root);
    return root;
}

}  // namespace

void registerCharacterTemplates(Engine& engine, const Roster& roster, const AnimationGraphPtr& controller) {
    for (const RosterCharacter& c : roster.characters) {
        // The lambdas hold their own copies of the character and the controller pointer, so they
        // stay valid after the roster passed in is gone.
        engine.templates().add(
            std::string(Createplayer::Templateprefix) + std::to_string(c.index),
            [c, controller](Engine& e) -> SceneObject& { return buildCharacter(e, c, controller); });
        engine.templates().add(
            std::string(kDisplayModelPrefix) + std::to_string(c.index),
            [c, controller](Engine& e) -> SceneObject& { return buildDisplayModel(e, c, controller); });
    }
    // The target templates below spawn this one by name and dereference the result, so it has to
    // be registered before any of them is spawned. They share the characters' prefix, so a
    // target's index must differ from every character's.
    registerBonusTarget(engine);
    for (const RosterTarget& t : roster.targets)
        engine.templates().add(std::string(Createplayer::Templateprefix) + std::to_string(t.index),
                               [](Engine& e) -> SceneObject& { return *e.spawn(kBonusTargetTemplate); });
}

}  // namespace kd::content
