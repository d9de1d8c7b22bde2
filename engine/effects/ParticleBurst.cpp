/*
 * Sprays small mesh objects and moves them by hand each frame. add() fills the particle list while
 * the emitter is off, so that onCreated() finds every particle when it gives them their own
 * materials and onEnabled() can start them through play(). play() only draws the random starting
 * values and hides the meshes; advance() does the moving, and place() writes the result into
 * transforms and materials. playing_ is the shared switch: advance() does nothing without it and
 * clears it once no particle is left alive.
 */
#include "engine/effects/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"

namespace kd {

namespace {

glm::vec3 anyPerpendicular(const glm::vec3& v) {
    // The helper axis must not lie along v, or the cross product shrinks to nothing and cannot be
    // normalised. For a unit v, y serves until v comes within about 26 degrees of it; v = (0, 1,
    // 0) takes x instead and gives (0, 0, -1).
    const glm::vec3 a = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, a));
}

// Each copy of a burst gets its own sequence, so a pool of copies does not spray in step.
std::uint32_t nextSeed() {
    static std::uint32_t counter = 1;
    // Multiplying by an odd number is one-to-one in 32 bits, so no seed repeats until the counter
    // wraps.
    return (counter++) * 2654435761u ^ 0x5bd1e995u;
}

}  // namespace

ParticleBurst& ParticleBurst::add(SceneObject& effect, std::string name, const ParticleSettings& s) {
    Engine& engine = effect.engine();
    SceneObject& emitter = engine.createObject(std::move(name), &effect);
    emitter.transform().setPositionInParent(glm::vec3(0.0f));
    // Kept inactive while it is put together, so it wakes (and plays) with all its particles.
    emitter.setOn(false);
    auto& burst = emitter.attach<ParticleBurst>();
    burst.settings = s;
    const std::size_t colours = std::max<std::size_t>(1, s.colors.size());
    for (int i = 0; i < s.count; ++i) {
        SceneObject& o = engine.createObject(emitter.name() + "Particle" + std::to_string(i), &emitter);
        const glm::vec4 c =
            s.colors.empty() ? glm::vec4(1.0f) : s.colors[static_cast<std::size_t>(i) % colours];
        auto material = makeMaterial(c, emitter.name());
        material->emissive = s.emissive;
        material->unlit = s.unlit;
        material->rim = 0.0f;
        auto& r = o.attach<MeshDrawer>(s.shape, material);
        r.size = s.size;
        r.radius = s.size.x * 0.5f;
        r.height = s.size.y;
        r.castsShadow = false;
        r.visible = false;
        Particle p;
        p.object = &o;
        p.renderer = &r;
        burst.particles_.push_back(p);
    }
    emitter.setOn(true);
    return burst;
}

// Clones the material each renderer holds and hands the clone back to it, so the fade in place()
// changes this burst alone. A renderer without a material leaves p.material null, which place()
// allows for.
void ParticleBurst::onCreated() {
    rng_ = nextSeed();
    for (Particle& p : particles_) {
        if (!p.renderer) continue;
        if (Material* shared = p.renderer->firstMaterial()) {
            p.material = std::make_shared<Material>(*shared);
            p.renderer->setFirstMaterial(p.material);
        }
    }
}

void ParticleBurst::onEnabled() {
    if (playOnEnabled) play();
}

// Hidden with its object (a pooled effect put away): nothing stays frozen in mid-air.
void ParticleBurst::onDisabled() {
    stop();
}

void ParticleBurst::onFrame() {
    advance(engine().clock().frameSeconds());
}

float ParticleBurst::uniform() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleBurst::play() {
    const ParticleSettings& s = settings;
    const glm::vec3 axis =
        glm::length(s.direction) > 1e-5f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    const glm::vec3 u = anyPerpendicular(axis);
    const glm::vec3 v = glm::cross(axis, u);
    const float maxAngle = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
    for (Particle& p : particles_) {
        // Directions uniform over the cone's cap (or around the ring when flattened).
        const float phi = uniform() * 2.0f * 3.14159265f;
        glm::vec3 heading;
        if (s.flatten) {
            heading = std::cos(phi) * u + std::sin(phi) * v;
        } else {
            // Equal steps of the cosine cover equal areas of the sphere; equal steps of the angle
            // would crowd particles round the axis. With a 90 degree spread a draw of 0.5 gives
            // cosT = 0.5, a heading 60 degrees off the axis.
            const float cosT = 1.0f - uniform() * (1.0f - std::cos(maxAngle));
            const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
            heading = cosT * axis + sinT * (std::cos(phi) * u + std::sin(phi) * v);
        }
        const float speed = s.speedMin + (s.speedMax - s.speedMin) * uniform();
        p.velocity = heading * speed;
        p.position = heading * s.emitRadius;
        // The floor keeps age / life in advance() from dividing by zero.
        p.life = std::max(0.01f, s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * uniform());
        p.age = 0.0f;
        p.angle = uniform() * 360.0f;
        // Three draws of exactly 0.5 would leave a zero vector; the small offset gives that case a
        // direction.
        p.spinAxis = glm::normalize(glm::vec3(uniform() - 0.5f, uniform() - 0.5f, uniform() - 0.5f) +
                                    glm::vec3(1e-3f));
        if (p.renderer) p.renderer->visible = false;
    }
    elapsed_ = 0.0f;
    // A flash stays dark for a player who asked for reduced motion.
    playing_ = !particles_.empty() && !(s.flash && Accessibility::of(engine()).reducedMotion());
}

void ParticleBurst::stop() {
    playing_ = false;
    for (Particle& p : particles_)
        if (p.renderer) p.renderer->visible = false;
}

// t is the share of life used up, from 0 to just under 1. Stretching wins over spinning when both
// are set.
void ParticleBurst::place(Particle& p, float t) const {
    const ParticleSettings& s = settings;
    SceneObject* o = p.object.get();
    if (!o) return;
    o->transform().setPositionInParent(p.position);
    const float scale = s.startScale + (s.endScale - s.startScale) * t;
    glm::vec3 scale3(scale);
    glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
    const float speed = glm::length(p.velocity);
    if (s.stretch > 0.0f && speed > 1e-4f) {
        // The rotation lays +z along the motion, so lengthening z draws a streak: speed 5 with
        // stretch 0.1 makes it 1.5 times as long.
        rot = math::lookRotation(p.velocity / speed);
        scale3.z *= 1.0f + speed * s.stretch;
    } else if (s.spinDegrees != 0.0f) {
        rot = glm::angleAxis(glm::radians(p.angle), p.spinAxis);
    }
    o->transform().setRotationInParent(rot);
    o->transform().setScaleInParent(scale3);
    if (p.material) p.material->color.a = s.startAlpha + (s.endAlpha - s.startAlpha) * t;
}

void ParticleBurst::advance(float dt) {
    if (!playing_) return;
    const ParticleSettings& s = settings;
    if (s.onGround) {
        Transform& t = object().transform();
        glm::vec3 at = t.position();
        at.y = s.groundY;
        t.setPosition(at);
    }
    elapsed_ += dt;
    if (elapsed_ < s.delay) return;
    // The step that crosses the delay counts only the part after it: delay 0.1, elapsed 0.08 and
    // dt 0.05 give a step of 0.03.
    const float step = std::min(dt, elapsed_ - s.delay);
    bool alive = false;
    for (Particle& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += step;
        if (p.age >= p.life) {
            if (p.renderer) p.renderer->visible = false;
            continue;
        }
        alive = true;
        // Velocity is in the emitter's space, so a tilted emitter tilts the fall too.
        p.velocity.y -= s.gravity * step;
        // Without the floor a long step would turn the particle round: drag 30 over 0.05 s gives 1
        // - 1.5 = -0.5, held at 0.
        p.velocity *= std::max(0.0f, 1.0f - s.drag * step);
        p.position += p.velocity * step;
        p.angle += s.spinDegrees * step;
        place(p, p.age / p.life);
        if (p.renderer) p.renderer->visible = true;
    }
    playing_ = alive;
}

void ParticleBurst::remapRefs(const RefRemap& remap) {
    for (Particle& p : particles_) {
        remap(p.object);
        remap(p.renderer);
        p.material = nullptr;  // the copy makes its own on waking
    }
}

}  // namespace kd
