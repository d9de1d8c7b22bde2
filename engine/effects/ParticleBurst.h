#pragma once
// A burst of small particles built from ordinary mesh renderers, so the renderer needs nothing new:
// each particle is a child object with a MeshDrawer that this component moves, turns, shrinks
// and fades. A burst plays whenever its object is enabled, runs in scaled time (slow motion slows
// it) and ends by itself when its last particle has lived out its life.
//
// Particles move in the emitter's own space, so placing the effect object moves the whole burst.
// They draw from a generator of their own: effects never disturb the game's random draws.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"

namespace kd {

class SceneObject;

struct ParticleSettings {
    int count = 12;
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{0.15f};  // box extent; spheres and discs use size.x as their diameter
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // particle i takes colors[i % n]
    glm::vec3 emissive{0.0f};                        // added to every particle's colour
    bool unlit = true;
    float delay = 0.0f;  // seconds before the first particle appears
    float lifetimeMin = 0.3f, lifetimeMax = 0.5f;
    float speedMin = 3.0f, speedMax = 6.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // centre of the spray, in the emitter's space
    float spreadDegrees = 180.0f;           // half-angle of the cone around `direction`; 180 all round
    bool flatten = false;                   // sprays in the plane across `direction` (rings, dust)
    float emitRadius = 0.0f;                // particles start this far out along their heading
    float gravity = 0.0f;                   // units per second squared, pulling down
    float drag = 0.0f;                      // share of speed lost per second
    float startScale = 1.0f, endScale = 0.0f;
    float startAlpha = 1.0f, endAlpha = 1.0f;
    float stretch = 0.0f;      // > 0: lengthened along the motion by speed * stretch (sparks)
    float spinDegrees = 0.0f;  // per second, about a random axis (tumbling debris)
    // Pinned to the floor: the emitter keeps its x and z but sits at this world height (dust at the
    // feet of whoever was hit).
    bool onGround = false;
    float groundY = 0.0f;
    // A flash of light (a bright core, a glare): not shown with reduced motion.
    bool flash = false;
};

class ParticleBurst : public ComponentOf<ParticleBurst> {
public:
    ParticleSettings settings;
    bool playOnEnabled = true;

    // Makes an emitter object under `effect` with `settings.count` particle children and the burst
    // on it.
    static ParticleBurst& add(SceneObject& effect, std::string name, const ParticleSettings& settings);

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    // For tests and tools: one step of `dt` seconds, as onFrame() does with the frame's scaled time.
    void advance(float dt);

    void remapRefs(const RefRemap& remap) override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    struct Particle {
        Ref<SceneObject> object;
        Ref<MeshDrawer> renderer;
        MaterialPtr material;  // this copy's own, so fading one burst leaves the others alone
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
        float age = 0.0f;
        float life = 1.0f;
        float angle = 0.0f;
    };

    float uniform();  // [0, 1)
    void place(Particle& p, float t) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace kd
