#pragma once
// The scene's look beyond its objects: sky, fog, ambient and rim light.
//
// A scene builder puts its look on a SceneEnvironment component, which writes it here when the
// scene's objects are created. (Writing Lighting straight from a builder would be undone: the
// old scene is unloaded, and the look reset to the defaults, after the new scene has been built.)
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Subsystem.h"

namespace kd {

class Engine;

// A vertical gradient behind everything: ground below the horizon, horizon, top overhead, and a
// soft sun disc.
struct SkyMaterial {
    glm::vec3 top{0.24f, 0.50f, 0.88f};
    glm::vec3 horizon{0.75f, 0.88f, 0.98f};
    glm::vec3 ground{0.42f, 0.45f, 0.50f};
    float exponent = 1.0f;                      // >1 keeps the horizon colour low, <1 spreads it up
    glm::vec3 sunDirection{-0.3f, 0.5f, 0.8f};  // towards the sun; zero length: no sun
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    float sunSize = 0.03f;  // angular radius, radians
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct EnvironmentSettings {
    SkyMaterialPtr sky = std::make_shared<SkyMaterial>();  // null: cameras clearing to sky use their colour
    bool fog = false;
    glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;  // exponential modes
    float fogStart = 30.0f;    // linear mode, distance from the camera
    float fogEnd = 150.0f;
    glm::vec3 ambientColor{0.36f, 0.38f, 0.44f};
    // Light along the silhouettes, seen from the camera, so figures stand out against any sky.
    glm::vec3 rimColor{1.0f, 0.95f, 0.9f};
    float rimStrength = 0.45f;
    // The subject light: it follows the camera, so surfaces marked `subject` are lit wherever they
    // are seen from, a key from above the camera's left shoulder and a rim from behind them. It
    // keeps the fighters' colours in a dark look and sets them off from what is around them.
    // Black: none.
    glm::vec3 subjectKeyColor{0.0f};
    glm::vec3 subjectRimColor{0.0f};
};

class Lighting : public Subsystem, public EnvironmentSettings {
public:
    // The engine's settings, added on first use.
    static Lighting& of(Engine& engine);

    void sceneUnloading() override { reset(); }
    void reset() { static_cast<EnvironmentSettings&>(*this) = EnvironmentSettings{}; }
    void apply(const EnvironmentSettings& s) { static_cast<EnvironmentSettings&>(*this) = s; }
};

// Carries a scene's look; writes it into Lighting when created.
class SceneEnvironment : public ComponentOf<SceneEnvironment> {
public:
    SceneEnvironment() = default;
    explicit SceneEnvironment(EnvironmentSettings s) : settings(std::move(s)) {}
    EnvironmentSettings settings;

protected:
    void onCreated() override;
};

}  // namespace kd
