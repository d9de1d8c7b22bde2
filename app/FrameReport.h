#pragma once
// --frame-report: what a benchmark reads from the window. One line when the loading frame (the
// window's first picture, shown while the game is made behind it) is up, one as soon as the game's
// own first frame has been presented, and one at the end with the median and 90th percentile of the intervals
// between presented frames (the first second of them left out: scene building and first uploads), the
// processor time the whole process (the driver's threads included) and its main thread spent per
// frame over the same frames, which a busy machine disturbs far less than the intervals, the draws
// and triangles of a median frame, and the quality drawn at. Wall-clock and processor time are only measured
// here and printed; nothing the game does reads them.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace kd::app {

// What one frame cost the renderers.
struct DrawCounts {
    long draws = 0;
    long triangles = 0;
    DrawCounts& operator+=(const DrawCounts& o) {
        draws += o.draws;
        triangles += o.triangles;
        return *this;
    }
};

class FrameReport {
public:
    static constexpr int kWarmupFrames = 60;

    explicit FrameReport(bool on) : on_(on) {}

    // Just after the loading frame was presented: said, but not one of the game's frames.
    void loadingFrame() const {
        if (!on_) return;
        std::printf("frame-report loading-frame\n");
        std::fflush(stdout);
    }

    // Just after a frame of the game was presented.
    void presented(const DrawCounts& counts, const char* quality) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        if (count_ == 0) {
            std::printf("frame-report first-frame\n");
            std::fflush(stdout);
        } else if (count_ == kWarmupFrames) {
            cpuAtWarmup_ = processorMs();
            mainAtWarmup_ = processorMs(RUSAGE_THREAD);
        } else if (count_ > kWarmupFrames) {
            intervals_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
            draws_.push_back(counts.draws);
            triangles_.push_back(counts.triangles);
        }
        quality_ = quality;
        last_ = now;
        ++count_;
    }

    void finish() const {
        if (!on_) return;
        const double n = double(std::max<std::size_t>(intervals_.size(), 1));
        const double cpu = (processorMs() - cpuAtWarmup_) / n;
        const double main = (processorMs(RUSAGE_THREAD) - mainAtWarmup_) / n;
        std::printf(
            "frame-report frames %zu median-ms %.3f p90-ms %.3f cpu-ms %.3f main-ms %.3f draws %ld triangles "
            "%ld "
            "quality %s\n",
            intervals_.size(), percentile(intervals_, 0.5), percentile(intervals_, 0.9), cpu, main,
            long(percentile(draws_, 0.5)), long(percentile(triangles_, 0.5)), quality_.c_str());
        std::fflush(stdout);
    }

private:
    // The whole process's, or this thread's (RUSAGE_THREAD: the one that runs the game and feeds
    // the driver, whose work cannot spread over the other cores).
    static double processorMs(int who = RUSAGE_SELF) {
        rusage u{};
        getrusage(who, &u);
        return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3);
    }

    template <class T>
    static double percentile(std::vector<T> v, double q) {
        if (v.empty()) return 0.0;
        const std::size_t k = std::min(v.size() - 1, std::size_t(q * double(v.size())));
        std::nth_element(v.begin(), v.begin() + long(k), v.end());
        return double(v[k]);
    }

    bool on_;
    long count_ = 0;
    double cpuAtWarmup_ = 0.0, mainAtWarmup_ = 0.0;
    std::chrono::steady_clock::time_point last_;
    std::vector<double> intervals_;
    std::vector<long> draws_, triangles_;
    std::string quality_ = "high";
};

}  // namespace kd::app
