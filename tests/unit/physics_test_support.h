#pragma once
// Shared by the physics tests: an engine with a physics world, a floor whose top is at y = 0, and
// quick ways to make bodies, run for a while and watch them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace kdtest {

constexpr float kStep = 0.02f;

struct PhysicsScene : ::testing::Test {
    kd::Engine engine;
    kd::PhysicsWorld& world = engine.addSubsystem<kd::PhysicsWorld>();

    // A static slab 40 × 1 × 40 with its top at y = top.
    kd::SceneObject& floor(float top = 0.0f, int layer = 0, const std::string& name = "Floor") {
        kd::SceneObject& o = engine.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition({0.0f, top - 0.5f, 0.0f});
        o.attach<kd::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
        return o;
    }

    kd::SceneObject& object(const std::string& name, const glm::vec3& pos, int layer = 0,
                            kd::SceneObject* parent = nullptr) {
        kd::SceneObject& o = engine.createObject(name, parent);
        o.setLayer(layer);
        o.transform().setPosition(pos);
        return o;
    }

    // A unit box body (collider first, body second, as a template author would add them).
    kd::RigidBody& box(const std::string& name, const glm::vec3& pos, float mass = 1.0f, int layer = 0,
                       const glm::vec3& size = glm::vec3(1.0f)) {
        kd::SceneObject& o = object(name, pos, layer);
        o.attach<kd::BoxCollider>(size);
        kd::RigidBody& rb = o.attach<kd::RigidBody>();
        rb.setMass(mass);
        return rb;
    }

    void run(float seconds, const std::function<void()>& eachFrame = {}) {
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.step(kStep);
            if (eachFrame) eachFrame();
        }
    }
};

inline glm::vec3 pos(const kd::SceneObject& o) {
    return o.transform().position();
}
inline glm::vec3 pos(const kd::Component& c) {
    return c.object().transform().position();
}

}  // namespace kdtest
