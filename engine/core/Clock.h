#pragma once
// Game time. Scaled time drives frame steps, delayed calls, routines and physics steps: the
// physics step is 0.02 s of scaled time, so slow motion makes steps rarer, not shorter.
#include <cstdint>

namespace kd {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    // A frame longer than this (a stall, a debugger break) is cut, so physics runs at most
    // kMaxFixedStepsPerFrame steps and the game does not spiral.
    static constexpr float kMaxFrameSeconds = 0.2f;
    static constexpr int kMaxFixedStepsPerFrame = 10;

    float time() const { return static_cast<float>(time_); }
    double timePrecise() const { return time_; }
    float frameSeconds() const { return delta_; }
    // The sum of the frames' unscaled steps: game time that slow motion does not stretch. It is not
    // the wall clock; a replay or a slow machine counts it exactly the same.
    float realTime() const { return static_cast<float>(realTime_); }
    double realTimePrecise() const { return realTime_; }
    float unscaledFrameSeconds() const { return unscaledDelta_; }
    float gameSpeed() const { return gameSpeed_; }
    void setGameSpeed(float s) { gameSpeed_ = s < 0.0f ? 0.0f : s; }
    float fixedStep() const { return kFixedStep; }
    std::uint64_t frameCount() const { return frames_; }

    // Called by the engine at the start of a frame; returns the number of physics steps due.
    int beginFrame(float realDt);
    void endFrame() { ++frames_; }

private:
    double time_ = 0.0;
    double realTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float gameSpeed_ = 1.0f;
    std::uint64_t frames_ = 0;
};

}  // namespace kd
