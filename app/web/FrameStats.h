#pragma once
// What the page measures of itself, for people and for the web test: when the first frame was
// drawn and when the menu first showed (milliseconds since the page began to load), and per
// scene how long the frames took: the game's steps alone (per step), the whole work of a frame
// (steps and drawing calls, which wait for the graphics when they fall behind) and the time from
// one animation frame to the next. Wall-clock time only: nothing here changes the game.
#include <map>
#include <string>
#include <vector>

namespace kd::app {

class FrameStats {
public:
    // One presented frame: begun at `start`, its steps done at `stepped`, its drawing calls done at
    // `end` (ms on the page's clock).
    void frameDone(double start, double stepped, double end, int steps, const std::string& scene);
    std::string json() const;

private:
    struct Scene {
        std::vector<float> stepMs;      // per step, over the last kKeep frames that stepped
        std::vector<float> workMs;      // the last kKeep frames
        std::vector<float> intervalMs;  // from the frame before to this one
        long frames = 0;
        long steps = 0;
    };
    static constexpr std::size_t kKeep = 1200;
    double firstFrame_ = -1.0;
    double firstMenu_ = -1.0;
    double lastStart_ = -1.0;
    long frames_ = 0;
    std::map<std::string, Scene> scenes_;
};

}  // namespace kd::app
