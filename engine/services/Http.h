#pragma once
// GET requests, polled once a frame. get() returns at once; the client moves its transfers on in
// poll(), which the engine calls at the start of every frame on the main thread, and a request's
// done() turns true there, so a result always enters the game at a frame boundary. A routine waits
// with PauseUntil{[r] { return r->done(); }}.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace kd {

struct HttpResult {
    bool networkError = false;  // no answer: refused, unreachable, timed out, bad certificate, too big
    bool httpError = false;     // an answer with an error status
    long status = 0;
    std::string body;
    std::string error;  // one line saying what went wrong; empty on success

    bool ok() const { return !networkError && !httpError; }
};

struct HttpGet {
    std::string url;
    std::size_t maxBytes = 1 << 20;  // a longer body fails the request
    // Local file addresses are refused unless the caller trusts where the address came from.
    bool allowFile = false;
};

class HttpRequest {
public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Only after done().
    const HttpResult& result() const { return result_; }

    // For clients: write the result, then mark it done (once).
    void finish(HttpResult r) {
        result_ = std::move(r);
        done_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done_{false};
    HttpResult result_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpRequest> get(const HttpGet& request) = 0;
    // Moves the transfers on and finishes those that are complete. With `waitForAll` it returns only
    // once every request in flight is finished (each within its own time limits): the frame then
    // sees the same answers at the same frame however slow the machine or the network.
    virtual void poll(bool waitForAll) { (void)waitForAll; }
    // Requests started and not finished yet.
    virtual std::size_t inFlight() const { return 0; }
};

// An already finished request with a network error: what a client answers to an address it refuses.
std::shared_ptr<HttpRequest> failedRequest(std::string why);

}  // namespace kd
