// The render model: which camera is main, the camera's projection (what the app draws and what the
// game asks of it agree), and the scene look resetting between scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"

namespace {

TEST(RenderCamera, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    kd::Engine engine;
    EXPECT_EQ(kd::Camera::main(engine), nullptr);
    auto& ui = engine.createObject("UIcamera").attach<kd::Camera>();
    EXPECT_EQ(kd::Camera::main(engine), nullptr);  // not marked main
    auto& off = engine.createObject("Off").attach<kd::Camera>();
    off.taggedMain = true;
    off.setEnabled(false);
    kd::SceneObject& hidden = engine.createObject("Hidden");
    hidden.attach<kd::Camera>().taggedMain = true;
    hidden.setOn(false);
    auto& cam = engine.createObject("Camera").attach<kd::Camera>();
    cam.taggedMain = true;
    EXPECT_EQ(kd::Camera::main(engine), &cam);
    off.setEnabled(true);
    EXPECT_EQ(kd::Camera::main(engine), &off);
    // Scene order decides, not when the camera was added: the first object's second camera wins.
    auto& late = ui.object().attach<kd::Camera>();
    late.taggedMain = true;
    EXPECT_EQ(kd::Camera::main(engine), &late);
}

// How far to the side a point ten metres ahead can be and still be on screen.
float halfWidthSeen(const kd::Camera& cam, glm::vec2 screen) {
    float lo = 0.0f, hi = 100.0f;
    for (int i = 0; i < 60; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (cam.worldToScreenPoint({mid, 0, 10}, screen).x < screen.x ? lo : hi) = mid;
    }
    return lo;
}

TEST(RenderCamera, NarrowScreensOpenTheViewUpToACap) {
    kd::Engine engine;
    auto& cam = engine.createObject("Camera").attach<kd::Camera>();
    const float wide = halfWidthSeen(cam, {1280, 720});
    EXPECT_NEAR(wide, 10.0f * std::tan(glm::radians(30.0f)) * 16.0f / 9.0f, 1e-2f);
    EXPECT_FLOAT_EQ(cam.fieldOfViewAt(16.0f / 9.0f), 60.0f);
    EXPECT_FLOAT_EQ(cam.fieldOfViewAt(21.0f / 9.0f), 60.0f)
        << "wider screens see more at the sides, as before";
    // A 4:3 tablet sees as far to the sides as the authored 16:9 screen.
    EXPECT_NEAR(halfWidthSeen(cam, {1024, 768}), wide, 1e-2f);
    // A phone held upright sees further than it would at the authored angle, but never through more
    // than the cap; zooming in (a smaller angle) still narrows the view.
    const glm::vec2 phone{390, 844};
    EXPECT_FLOAT_EQ(cam.fieldOfViewAt(phone.x / phone.y), kd::Camera::kMaxFieldOfView);
    EXPECT_GT(halfWidthSeen(cam, phone), 10.0f * std::tan(glm::radians(30.0f)) * phone.x / phone.y * 1.5f);
    cam.fieldOfView = 20.0f;
    EXPECT_LT(cam.fieldOfViewAt(phone.x / phone.y), kd::Camera::kMaxFieldOfView);
    EXPECT_LT(halfWidthSeen(cam, phone), wide);
}

TEST(RenderCamera, ProjectionPutsTheCameraRightOnTheScreenRight) {
    kd::Engine engine;
    kd::SceneObject& o = engine.createObject("Camera");
    o.transform().setPosition({0, 2, -10});
    auto& cam = o.attach<kd::Camera>();
    const glm::vec2 screen{1280, 720};

    const glm::vec3 ahead = cam.worldToScreenPoint({0, 2, 0}, screen);
    EXPECT_NEAR(ahead.x, 640, 1e-2f);
    EXPECT_NEAR(ahead.y, 360, 1e-2f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    const glm::vec3 right =
        cam.worldToScreenPoint(o.transform().position() + o.transform().forward() * 10.0f +
                                   o.transform().right() * 2.0f + glm::vec3(0, 1, 0),
                               screen);
    EXPECT_GT(right.x, 640);
    EXPECT_LT(right.y, 360);  // up in the world is up on the screen (smaller y)
    EXPECT_LT(cam.worldToScreenPoint({0, 2, -20}, screen).z, 0);  // behind

    // Turned to look along +x, the world's -z is on the right.
    o.transform().setWorldAngles({0, 90, 0});
    EXPECT_GT(cam.worldToScreenPoint({10, 2, -12}, screen).x, 640);

    // A ray through a screen point passes through the world point that lands there.
    const glm::vec3 target{7, 3.5f, -9};
    const glm::vec3 sp = cam.worldToScreenPoint(target, screen);
    const kd::Ray ray = cam.screenPointToRay(glm::vec2(sp), screen);
    const glm::vec3 toTarget = glm::normalize(target - ray.origin);
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.0f, 1e-4f);
}

// A camera framed for a wide window keeps its sides in narrower ones: a point at the edge of the
// 16:9 view stays at the edge at 4:3 and 1:1; the vertical field holds for wider windows and for a
// camera that opts out.
TEST(RenderCamera, KeepingTheWidthWidensTheVerticalFieldInNarrowWindowsOnly) {
    kd::Engine engine;
    kd::SceneObject& o = engine.createObject("Camera");
    auto& cam = o.attach<kd::Camera>();
    cam.fieldOfView = 40.0f;
    cam.keepWidthBelowAspect = 16.0f / 9.0f;
    const glm::vec3 edge = o.transform().forward() * 10.0f +
                           o.transform().right() * (10.0f * std::tan(glm::radians(20.0f)) * 16.0f / 9.0f);
    for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{800, 600}, glm::vec2{600, 600}}) {
        SCOPED_TRACE(screen.x / screen.y);
        EXPECT_NEAR(cam.worldToScreenPoint(edge, screen).x, screen.x, 0.5f);
    }
    const glm::vec3 top =
        o.transform().forward() * 10.0f + glm::vec3(0, 10.0f * std::tan(glm::radians(20.0f)), 0);
    EXPECT_NEAR(cam.worldToScreenPoint(top, {2560, 1080}).y, 0.0f, 0.5f) << "wider: the vertical field holds";
    EXPECT_GT(cam.worldToScreenPoint(top, {800, 600}).y, 60.0f) << "narrower: the same point comes in";
    // Upright, a camera may keep a narrower width: the edge of a 1.2 view is the upright screen's.
    cam.uprightKeepsWidthOf = 1.2f;
    const glm::vec3 narrowEdge = o.transform().forward() * 10.0f +
                                 o.transform().right() * (10.0f * std::tan(glm::radians(20.0f)) * 1.2f);
    EXPECT_NEAR(cam.worldToScreenPoint(narrowEdge, {720, 1280}).x, 720.0f, 0.5f);
    EXPECT_NEAR(cam.worldToScreenPoint(edge, {800, 600}).x, 800.0f, 0.5f) << "a wide screen keeps 16:9's";
    cam.keepWidthBelowAspect = 0.0f;
    cam.uprightKeepsWidthOf = 0.0f;
    EXPECT_NEAR(cam.worldToScreenPoint(top, {800, 600}).y, 0.0f, 0.5f);
}

TEST(LightingTest, SceneLookIsResetAndReappliedOnEveryLoad) {
    kd::Engine engine;
    engine.scenes().add("Fogged", [](kd::Engine& e) {
        kd::EnvironmentSettings look;
        look.fog = true;
        look.fogColor = {0.9f, 0.4f, 0.2f};
        e.createObject("Look").attach<kd::SceneEnvironment>(look);
    });
    engine.scenes().add("Plain", [](kd::Engine& e) { e.createObject("Nothing"); });

    auto& rs = kd::Lighting::of(engine);
    EXPECT_EQ(&rs, &kd::Lighting::of(engine));  // one per engine
    engine.changeSceneNow("Fogged");
    EXPECT_TRUE(rs.fog);
    EXPECT_FLOAT_EQ(rs.fogColor.r, 0.9f);
    rs.fogColor = {0, 0, 1};  // the game restyles it during the scene
    engine.changeSceneNow("Fogged");
    EXPECT_FLOAT_EQ(rs.fogColor.r, 0.9f);  // the scene starts as built
    engine.changeSceneNow("Plain");
    EXPECT_FALSE(rs.fog);
    EXPECT_NE(rs.sky, nullptr);
}

}  // namespace
