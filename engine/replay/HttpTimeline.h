#pragma once
// Puts the web's answers on the recording's timeline. Around the real client, it numbers the
// requests in the order the game makes them and notes the frame at which each answer was handed
// to the game; a replay hands each answer over at its recorded frame again (waiting for it if it
// is late, holding it back if it is early). So a replay of a window's run, whose answers came when
// the network was ready, sees them at the same frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/replay/Recording.h"
#include "engine/services/Http.h"

namespace kd {

class Clock;

class HttpTimeline final : public HttpClient {
public:
    // Notes when answers come (recording). With `schedule`, hands them over by it (replay).
    HttpTimeline(std::unique_ptr<HttpClient> inner, const Clock& clock);
    HttpTimeline(std::unique_ptr<HttpClient> inner, const Clock& clock,
                 std::vector<Recording::Answer> schedule);

    std::shared_ptr<HttpRequest> get(const HttpGet& request) override;
    void poll(bool waitForAll) override;
    std::size_t inFlight() const override { return pending_.size(); }

    // The answers handed over since the last call, with their frames (recording).
    std::vector<Recording::Answer> takeNoted();

private:
    struct Pending {
        std::size_t index = 0;
        std::shared_ptr<HttpRequest> inner;  // the real request
        std::shared_ptr<HttpRequest> outer;  // what the game holds
    };
    std::unique_ptr<HttpClient> inner_;
    const Clock& clock_;
    bool replaying_ = false;
    std::vector<Recording::Answer> schedule_;
    std::vector<Recording::Answer> noted_;
    std::vector<Pending> pending_;
    std::size_t made_ = 0;
};

}  // namespace kd
