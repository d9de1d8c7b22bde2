/*
 * Assembles two short effects from layers of particles and sets them up as the originals of a
 * pool. Each layer is a ParticleSettings filled in and added under the effect's root by name,
 * while an auto-disable component on that root ends the whole effect. Layers differ mainly in
 * lifetime, speed and gravity, which is what makes a flash, a spray or a drifting puff. The pool
 * builder creates both effects beneath a switched-off holder and then stores pointers to them.
 */
#include "content/effects/Effects.h"

#include "engine/core/Engine.h"
#include "engine/effects/EffectAutoDisable.h"
#include "engine/effects/ParticleBurst.h"
#include "game/match/Poolmanager.h"

namespace kd::content {

// Only the dust layer uses floorY; the other layers have no ground height, so they follow the
// place where the effect is put.
SceneObject& buildHitEffect(Engine& engine, SceneObject* parent, float floorY) {
    SceneObject& root = engine.createObject("Hiteffect", parent);
    root.attach<EffectAutoDisable>();

    // A hot core that swells and fades in a blink.
    ParticleSettings flash;
    // A single particle with no speed stays where it is, so the whole effect of this layer comes
    // from its growing scale and fading alpha.
    flash.count = 1;
    flash.shape = MeshShape::Sphere;
    flash.size = glm::vec3(1.3f);
    flash.colors = {{1.0f, 0.95f, 0.55f, 1.0f}};
    flash.emissive = {0.6f, 0.5f, 0.2f};
    flash.lifetimeMin = flash.lifetimeMax = 0.14f;
    flash.speedMin = flash.speedMax = 0.0f;
    flash.startScale = 0.6f;
    flash.endScale = 1.9f;
    flash.startAlpha = 1.0f;
    flash.endAlpha = 0.0f;
    flash.flash = true;
    ParticleBurst::add(root, "Flash", flash);

    // The star: long bright spikes that shoot out and shrink away.
    ParticleSettings rays;
    rays.count = 14;
    // The long z side gives the spike its shape; the stretch setting adds to it with speed.
    rays.size = {0.24f, 0.24f, 1.1f};
    rays.colors = {{1.0f, 0.9f, 0.25f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.6f, 0.12f, 1.0f}};
    rays.emissive = {0.4f, 0.3f, 0.05f};
    rays.emitRadius = 0.35f;
    rays.lifetimeMin = 0.14f;
    rays.lifetimeMax = 0.24f;
    rays.speedMin = 5.0f;
    rays.speedMax = 8.0f;
    rays.stretch = 0.08f;
    rays.drag = 5.0f;
    rays.startScale = 1.3f;
    rays.endScale = 0.15f;
    ParticleBurst::add(root, "Rays", rays);

    // These outlive the rays and fly faster, so they carry on after the star has shrunk, while
    // gravity bends their paths.
    ParticleSettings sparks;
    sparks.count = 22;
    sparks.size = {0.13f, 0.13f, 0.28f};
    sparks.colors = {{1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.08f, 1.0f}, {1.0f, 1.0f, 0.7f, 1.0f}};
    sparks.emissive = {0.3f, 0.2f, 0.0f};
    sparks.lifetimeMin = 0.22f;
    sparks.lifetimeMax = 0.4f;
    sparks.speedMin = 7.0f;
    sparks.speedMax = 12.0f;
    sparks.stretch = 0.05f;
    sparks.drag = 3.0f;
    sparks.gravity = 6.0f;
    sparks.endScale = 0.25f;
    ParticleBurst::add(root, "Sparks", sparks);

    ParticleSettings debris;
    debris.count = 6;
    debris.size = glm::vec3(0.16f);
    debris.colors = {{0.45f, 0.36f, 0.28f, 1.0f}, {0.3f, 0.28f, 0.27f, 1.0f}};
    // Unlike the glowing layers, debris and dust take the scene's light, so they look like matter
    // and not fire.
    debris.unlit = false;
    debris.direction = {0.0f, 1.0f, 0.0f};
    debris.spreadDegrees = 70.0f;
    debris.lifetimeMin = 0.55f;
    debris.lifetimeMax = 0.85f;
    debris.speedMin = 2.0f;
    debris.speedMax = 4.5f;
    // Strong enough to show a fall within the lifetime: the fastest fleck, sent straight up at
    // 4.5, peaks after about 0.32 seconds of its 0.55 to 0.85.
    debris.gravity = 14.0f;
    debris.spinDegrees = 720.0f;
    debris.startScale = 1.0f;
    debris.endScale = 0.5f;
    ParticleBurst::add(root, "Debris", debris);

    ParticleSettings dust;
    dust.count = 8;
    dust.shape = MeshShape::Sphere;
    dust.size = glm::vec3(0.55f);
    dust.colors = {{0.86f, 0.8f, 0.68f, 1.0f}, {0.78f, 0.72f, 0.6f, 1.0f}};
    dust.unlit = false;
    dust.direction = {0.0f, 1.0f, 0.0f};
    dust.flatten = true;
    dust.emitRadius = 0.3f;
    dust.lifetimeMin = 0.6f;
    dust.lifetimeMax = 0.9f;
    dust.speedMin = 1.0f;
    dust.speedMax = 2.0f;
    dust.drag = 2.0f;
    dust.gravity = -0.6f;  // puffs drift up a little
    dust.startScale = 0.6f;
    dust.endScale = 2.0f;
    dust.startAlpha = 0.55f;
    dust.endAlpha = 0.0f;
    dust.onGround = true;
    // A world height fixed when the effect is built, slightly above the floor. An arena with
    // another floor height needs its own build.
    dust.groundY = floorY + 0.15f;
    ParticleBurst::add(root, "Dust", dust);
    return root;
}

// The layers end one after another: glow at 0.5 seconds, ring at 0.55, and the last embers at up
// to 1.1, so the embers set how long the effect must stay active.
SceneObject& buildPowerObject(Engine& engine, SceneObject* parent, float floorY) {
    SceneObject& root = engine.createObject("Powerobject", parent);
    root.attach<EffectAutoDisable>();

    ParticleSettings glow;
    glow.count = 1;
    glow.shape = MeshShape::Sphere;
    glow.size = glm::vec3(1.6f);
    glow.colors = {{1.0f, 0.78f, 0.25f, 1.0f}};
    glow.emissive = {0.5f, 0.35f, 0.05f};
    glow.lifetimeMin = glow.lifetimeMax = 0.5f;
    glow.speedMin = glow.speedMax = 0.0f;
    glow.startScale = 0.6f;
    glow.endScale = 3.2f;
    glow.startAlpha = 0.6f;
    glow.endAlpha = 0.0f;
    ParticleBurst::add(root, "Glow", glow);

    ParticleSettings embers;
    embers.count = 26;
    embers.size = glm::vec3(0.16f);
    embers.emissive = {0.4f, 0.25f, 0.0f};
    embers.colors = {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}, {1.0f, 1.0f, 0.75f, 1.0f}};
    embers.direction = {0.0f, 1.0f, 0.0f};
    embers.spreadDegrees = 30.0f;
    embers.emitRadius = 0.9f;
    embers.lifetimeMin = 0.6f;
    embers.lifetimeMax = 1.1f;
    embers.speedMin = 1.5f;
    embers.speedMax = 3.5f;
    embers.gravity = -1.5f;  // rising
    embers.spinDegrees = 360.0f;
    embers.startScale = 1.2f;
    // Embers vanish by shrinking to nothing, so they need no alpha fade.
    embers.endScale = 0.0f;
    ParticleBurst::add(root, "Embers", embers);

    ParticleSettings ring;
    ring.count = 18;
    ring.shape = MeshShape::Sphere;
    ring.size = glm::vec3(0.3f);
    ring.colors = {{1.0f, 0.8f, 0.3f, 1.0f}};
    ring.emissive = {0.4f, 0.3f, 0.05f};
    ring.direction = {0.0f, 1.0f, 0.0f};
    ring.flatten = true;
    ring.emitRadius = 0.4f;
    // Equal lifetimes and speeds keep all 18 particles at the same distance, so they read as one
    // widening circle; a random range would break it up.
    ring.lifetimeMin = ring.lifetimeMax = 0.55f;
    ring.speedMin = ring.speedMax = 5.0f;
    ring.drag = 2.5f;
    ring.startScale = 1.0f;
    ring.endScale = 0.3f;
    ring.startAlpha = 1.0f;
    ring.endAlpha = 0.0f;
    ring.onGround = true;
    ring.groundY = floorY + 0.1f;
    ParticleBurst::add(root, "Ring", ring);
    return root;
}

// The entry order is a contract with callers, who ask for an effect by index: swapping the two
// would play the power flare on a hit.
Poolmanager& buildEffectPool(Engine& engine, float floorY) {
    SceneObject& root = engine.createObject("Poolmanager");
    SceneObject& holder = engine.createObject("Effectoriginals", &root);
    // Switched off before the effects are built under it, so that neither original is ever active,
    // not even while its layers are being added.
    holder.setOn(false);
    SceneObject& hit = buildHitEffect(engine, &holder, floorY);
    SceneObject& power = buildPowerObject(engine, &holder, floorY);
    auto& pool = root.attach<Poolmanager>();
    pool.Allpoolobjects.resize(2);
    // The pool points at the originals beneath the holder, so the holder has to live as long as
    // the pool; both hang on the same root.
    pool.Allpoolobjects[0].Objecttoinstantiate = &hit;
    pool.Allpoolobjects[1].Objecttoinstantiate = &power;
    return pool;
}

}  // namespace kd::content
