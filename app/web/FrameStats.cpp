/*
 * Collects frame timings per scene and turns them into JSON when asked. frameDone files raw
 * samples in bounded lists, and json() sorts copies of them, so the statistics cost nothing during
 * a frame and reading them changes nothing. Times below zero mean "not seen yet" and come out as
 * null.
 */
#include "app/web/FrameStats.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "content/start/StartScenes.h"

namespace kd::app {

namespace {

// Once the list is full the oldest sample goes first, so it stays in order of arrival.
void keep(std::vector<float>& v, float x, std::size_t cap) {
    if (v.size() >= cap) v.erase(v.begin());
    v.push_back(x);
}

nlohmann::json summary(std::vector<float> v) {
    // Without this, v.size() - 1 below would wrap round and the mean would divide by zero.
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    // Picks a real sample, with no interpolation: of 10 sorted values the median is index 5 and
    // p95 index 9.
    const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    double sum = 0;
    for (float x : v) sum += x;
    return {{"mean", sum / double(v.size())}, {"median", at(0.5)}, {"p95", at(0.95)}, {"n", v.size()}};
}

}  // namespace

void FrameStats::frameDone(double start, double stepped, double end, int steps, const std::string& scene) {
    ++frames_;
    if (firstFrame_ < 0) firstFrame_ = end;
    if (firstMenu_ < 0 && scene == content::kMenuScene) firstMenu_ = end;
    Scene& s = scenes_[scene];
    ++s.frames;
    s.steps += steps;
    // A frame without steps has no time per step; 12 ms over 3 steps is kept as 4.
    if (steps > 0) keep(s.stepMs, float((stepped - start) / steps), kKeep);
    keep(s.workMs, float(end - start), kKeep);
    // The gap counts for the current scene, even when the frame before belonged to another.
    if (lastStart_ >= 0) keep(s.intervalMs, float(start - lastStart_), kKeep);
    lastStart_ = start;
}

std::string FrameStats::json() const {
    nlohmann::json out;
    out["frames"] = frames_;
    out["firstFrameMs"] = firstFrame_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(firstFrame_);
    out["menuMs"] = firstMenu_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(firstMenu_);
    nlohmann::json scenes = nlohmann::json::object();
    for (const auto& [name, s] : scenes_)
        scenes[name] = {{"frames", s.frames},
                        {"steps", s.steps},
                        {"stepMs", summary(s.stepMs)},
                        {"workMs", summary(s.workMs)},
                        {"intervalMs", summary(s.intervalMs)}};
    out["scenes"] = std::move(scenes);
    return out.dump();
}

}  // namespace kd::app
