// Tweens: the easing curves, move-to and move-from in both spaces, delays in scaled time, the punch,
// replacement of a running tween, and tweens ending with their object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace {

using kd::SceneObject;
using kd::TweenEase;
using kd::TweenOptions;
using kd::TweenSpace;

// Steps a real engine frame by frame and compares positions and scales with values worked out from
// the easing curves. The first tests check the curves alone; the others start tweens on scene
// objects and let run() turn seconds into frames of this length. Options list the duration first
// and the delay second. Checks in mid-flight allow a tolerance, while checks at the end are mostly
// exact, because a finished tween must land on its target.
constexpr float kDt = 1.0f / 60.0f;

struct TweenFixture : ::testing::Test {
    kd::Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    kd::Tweens& tweens = engine.addSubsystem<kd::Tweens>();

    void run(float seconds, float dt = kDt) {
        // Rounds instead of truncating: 0.95 s is 57 frames, and a quotient a hair below 57 would
        // otherwise lose one.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.step(dt);
    }
};

TEST(TweenEasing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    for (TweenEase e :
         {TweenEase::Linear, TweenEase::EaseInOutExpo, TweenEase::EaseOutBack, TweenEase::Spring}) {
        EXPECT_FLOAT_EQ(kd::evaluate(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(kd::evaluate(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(kd::evaluate(e, -0.5f), 0.0f) << "clamped below";
        EXPECT_FLOAT_EQ(kd::evaluate(e, 1.5f), 1.0f) << "clamped above";
    }
    EXPECT_FLOAT_EQ(kd::evaluate(TweenEase::Linear, 0.25f), 0.25f);
    // In-out expo: symmetric about the middle, very slow at the ends.
    EXPECT_NEAR(kd::evaluate(TweenEase::EaseInOutExpo, 0.5f), 0.5f, 1e-5f);
    // The curve's two halves mirror each other, so the values at 0.2 and 0.8 must add up to 1.
    EXPECT_NEAR(kd::evaluate(TweenEase::EaseInOutExpo, 0.2f) + kd::evaluate(TweenEase::EaseInOutExpo, 0.8f),
                1.0f, 1e-5f);
    EXPECT_LT(kd::evaluate(TweenEase::EaseInOutExpo, 0.1f), 0.01f);
    // Out-back overshoots before it settles; the spring too.
    float backMax = 0.0f, springMax = 0.0f;
    // Samples 0.01 to 0.99 and leaves out the ends, which are pinned to 0 and 1 above.
    for (int i = 1; i < 100; ++i) {
        backMax = std::max(backMax, kd::evaluate(TweenEase::EaseOutBack, i / 100.0f));
        springMax = std::max(springMax, kd::evaluate(TweenEase::Spring, i / 100.0f));
    }
    EXPECT_GT(backMax, 1.05f);
    // Together with the line above this holds the overshoot between 5 and 15 percent, enough to be
    // seen without flying far past the target.
    EXPECT_LT(backMax, 1.15f);
    EXPECT_GT(springMax, 1.0f);
}

TEST(TweenEasing, NamesAndPunch) {
    // All lower case here and mixed case on the next line: both spellings must be understood.
    EXPECT_EQ(kd::easeFromName("easeinoutexpo"), TweenEase::EaseInOutExpo);
    EXPECT_EQ(kd::easeFromName("easeOutBack"), TweenEase::EaseOutBack);
    EXPECT_EQ(kd::easeFromName("spring"), TweenEase::Spring);
    EXPECT_EQ(kd::easeFromName("linear"), TweenEase::Linear);
    EXPECT_FALSE(kd::easeFromName("bounce").has_value());
    EXPECT_FLOAT_EQ(kd::punchCurve(0.0f), 0.0f);
    // Unlike the easing curves a punch ends at 0, which is what brings the scale back to where it
    // was.
    EXPECT_FLOAT_EQ(kd::punchCurve(1.0f), 0.0f);
    float peak = 0.0f;
    for (int i = 1; i < 1000; ++i) peak = std::max(peak, kd::punchCurve(i / 1000.0f));
    EXPECT_NEAR(peak, 1.0f, 0.01f);
    EXPECT_LT(std::fabs(kd::punchCurve(0.9f)), 0.01f) << "settled near the end";
}

TEST_F(TweenFixture, MoveFromPlacesAtOnceWaitsTheDelayAndArrivesOnTime) {
    SceneObject& band = engine.createObject("Header");
    band.transform().setPositionInParent({0, 0, 0});
    tweens.moveFrom(band, {0, 500, 0}, TweenOptions{1.0f, 1.0f, TweenEase::EaseInOutExpo, TweenSpace::Local});
    EXPECT_EQ(band.transform().positionInParent(), glm::vec3(0, 500, 0)) << "placed inside the call";
    // 57 frames, still inside the delay of 1 s.
    run(0.95f);
    EXPECT_FLOAT_EQ(band.transform().positionInParent().y, 500.0f) << "still waiting out the delay";
    // 33 more frames make 90, that is 1.5 s: the delay of 1 s and half of the 1 s run. The curve
    // is steepest there, so a tolerance of 10 in 500 leaves little room for a wrong frame count.
    run(0.55f);  // 1.5 s: half way, in-out expo is at its middle
    EXPECT_NEAR(band.transform().positionInParent().y, 250.0f, 10.0f);
    run(0.5f);  // 2 s
    // An exact comparison: the last step must set the target itself and not a value close to it.
    EXPECT_EQ(band.transform().positionInParent(), glm::vec3(0, 0, 0));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, MoveToTakesItsStartWhenItStartsInWorldSpace) {
    SceneObject& parent = engine.createObject("Parent");
    parent.transform().setPositionInParent({10, 0, 0});
    SceneObject& strip = engine.createObject("Strip", &parent);
    strip.transform().setPositionInParent({0, -200, 0});
    // The parent stands at x 10, so the world target (10, 0, 0) is the strip's own zero, as the
    // last check confirms.
    tweens.moveTo(strip, {10, 0, 0}, TweenOptions{0.5f, 0.5f, TweenEase::Linear, TweenSpace::World});
    run(0.25f);
    strip.transform().setPositionInParent({0, -100, 0});  // moved before the tween starts: the start follows
    run(0.5f);                                            // 0.25 s into the run
    // Half of the 0.5 s run from -100 to 0 gives -50. A start taken when moveTo was called would
    // give -100, half of -200.
    EXPECT_NEAR(strip.transform().position().y, -50.0f, 2.0f);
    EXPECT_NEAR(strip.transform().position().x, 10.0f, 1e-4f);
    run(0.5f);
    EXPECT_EQ(strip.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(strip.transform().positionInParent(), glm::vec3(0, 0, 0));
}

TEST_F(TweenFixture, RunsInScaledTime) {
    SceneObject& o = engine.createObject("O");
    engine.clock().setGameSpeed(0.5f);
    tweens.moveTo(o, {100, 0, 0}, TweenOptions{1.0f, 0.0f, TweenEase::Linear, TweenSpace::Local});
    // At half speed 1 s of frames advances the tween by 0.5 s, so it is half way to 100.
    run(1.0f);
    EXPECT_NEAR(o.transform().positionInParent().x, 50.0f, 2.0f);
    // 63 frames bring the scaled time to about 1.025 s, a little past the end, so rounding cannot
    // leave the tween unfinished.
    run(1.05f);
    EXPECT_FLOAT_EQ(o.transform().positionInParent().x, 100.0f);
}

TEST_F(TweenFixture, NewPositionTweenReplacesTheRunningOne) {
    SceneObject& o = engine.createObject("O");
    tweens.moveTo(o, {0, -500, 0}, TweenOptions{1.0f, 0.0f, TweenEase::Linear, TweenSpace::Local});
    run(0.5f);
    // moveFrom ends where the object stands when it is called. Without this reset that would be
    // about -250, where the first tween had brought it.
    o.transform().setPositionInParent({0, 0, 0});
    const auto second =
        tweens.moveFrom(o, {0, 500, 0}, TweenOptions{1.0f, 0.0f, TweenEase::Linear, TweenSpace::Local});
    EXPECT_EQ(tweens.count(), 1u);
    run(1.05f);
    EXPECT_EQ(o.transform().positionInParent(), glm::vec3(0, 0, 0))
        << "the first tween would have pulled it to -500";
    EXPECT_FALSE(tweens.running(second));
}

TEST_F(TweenFixture, PunchSwingsAndSettlesOnTheScaleItHad) {
    SceneObject& button = engine.createObject("Button");
    button.transform().setScaleInParent({2, 2, 2});
    tweens.punchScale(button, {0.3f, 0.3f, 0},
                      TweenOptions{0.5f, 0.0f, TweenEase::Linear, TweenSpace::Local});
    float maxX = 0.0f;
    // The scale swings, so it is sampled after each frame and the largest value kept. Ten frames
    // cover the first 0.17 s of the 0.5 s punch.
    for (int i = 0; i < 10; ++i) {
        engine.step(kDt);
        maxX = std::max(maxX, button.transform().scaleInParent().x);
    }
    EXPECT_GT(maxX, 2.2f);
    // A second press while the first punch runs settles on the original scale, not the swollen one.
    tweens.punchScale(button, {0.3f, 0.3f, 0},
                      TweenOptions{0.5f, 0.0f, TweenEase::Linear, TweenSpace::Local});
    run(0.6f);
    // Exactly 2 again: taking the scale at the second press as the resting one would leave the
    // button slightly off after each quick press.
    EXPECT_EQ(button.transform().scaleInParent(), glm::vec3(2, 2, 2));
}

TEST_F(TweenFixture, EndsWithItsObject) {
    SceneObject& keep = engine.createObject("Keep");
    SceneObject& gone = engine.createObject("Gone");
    SceneObject& child = engine.createObject("Child", &gone);
    tweens.moveTo(keep, {1, 0, 0}, TweenOptions{1.0f});
    tweens.moveTo(gone, {1, 0, 0}, TweenOptions{1.0f});
    // Placed on the child, so the test also covers an object that goes only because its parent is
    // destroyed.
    tweens.punchScale(child, {1, 1, 1}, TweenOptions{1.0f});
    engine.destroy(gone);
    engine.step(kDt);  // destroyed at the end of this frame: the tweens skip it
    engine.step(kDt);
    // Of three tweens only the one on Keep is left; those on Gone and on its child have both
    // ended.
    EXPECT_EQ(tweens.count(), 1u);
    EXPECT_TRUE(tweens.anyOn(keep));
    tweens.cancelAll(keep);
    EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
