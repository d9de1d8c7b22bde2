/*
 * Gives the game an outer request for each real one and decides in poll when the result crosses
 * over. While recording it crosses as soon as the real request is done, and the frame is noted
 * with the request's number. In a replay the schedule names the frame, so poll has to run in each
 * frame.
 */
#include "engine/replay/HttpTimeline.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace kd {

HttpTimeline::HttpTimeline(std::unique_ptr<HttpClient> inner, const Clock& clock)
    : inner_(std::move(inner)), clock_(clock) {}

HttpTimeline::HttpTimeline(std::unique_ptr<HttpClient> inner, const Clock& clock,
                           std::vector<Recording::Answer> schedule)
    : inner_(std::move(inner)), clock_(clock), replaying_(true), schedule_(std::move(schedule)) {}

std::shared_ptr<HttpRequest> HttpTimeline::get(const HttpGet& request) {
    Pending p;
    // Counted even when there is no client, so the numbers depend only on the order of the calls.
    p.index = made_++;
    p.inner = inner_ ? inner_->get(request) : failedRequest("no HTTP client");
    p.outer = std::make_shared<HttpRequest>();
    pending_.push_back(std::move(p));
    return pending_.back().outer;
}

void HttpTimeline::poll(bool waitForAll) {
    const std::uint64_t frame = clock_.frameCount();
    if (!replaying_) {
        if (inner_) inner_->poll(waitForAll);
        std::erase_if(pending_, [&](Pending& p) {
            if (!p.inner->done()) return false;
            p.outer->finish(p.inner->result());
            noted_.push_back({frame, p.index});
            return true;
        });
        return;
    }
    if (inner_) inner_->poll(false);
    std::erase_if(pending_, [&](Pending& p) {
        const auto due = std::find_if(schedule_.begin(), schedule_.end(),
                                      [&](const Recording::Answer& a) { return a.request == p.index; });
        if (due == schedule_.end() || due->frame != frame) return false;  // not yet, or never recorded
        while (!p.inner->done() && inner_ && inner_->inFlight() > 0) inner_->poll(true);
        if (!p.inner->done()) return false;
        p.outer->finish(p.inner->result());
        return true;
    });
}

std::vector<Recording::Answer> HttpTimeline::takeNoted() {
    std::vector<Recording::Answer> out;
    out.swap(noted_);
    return out;
}

}  // namespace kd
