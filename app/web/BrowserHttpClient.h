#pragma once
// GET requests through the browser's fetch, with the desktop client's rules: only https addresses
// (and local files where the caller allows them: here, the files the page carries), redirects kept
// to https (the address the answer finally came from is checked), a body past the request's cap
// fails the request (counted while it streams in, so memory stays bounded), 30 s for the whole
// request. The browser runs the transfers; the client looks at them in poll(), which the engine
// calls at the start of each frame, and hands over the finished ones there. Nothing waits: the
// browser has one thread, so poll(waitForAll) cannot block and only collects what is done.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/services/Http.h"

namespace kd::app {

class BrowserHttpClient final : public HttpClient {
public:
    explicit BrowserHttpClient(std::chrono::milliseconds totalTimeout = std::chrono::milliseconds(30000))
        : timeout_(totalTimeout) {}
    ~BrowserHttpClient() override;  // stops what still runs
    BrowserHttpClient(const BrowserHttpClient&) = delete;
    BrowserHttpClient& operator=(const BrowserHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const HttpGet& request) override;
    void poll(bool waitForAll) override;
    std::size_t inFlight() const override { return transfers_.size(); }

private:
    struct Transfer {
        int id = 0;  // the page's handle; 0 for a file read here, finished at the next poll
        std::shared_ptr<HttpRequest> request;
        std::size_t cap = 0;
        HttpResult fileResult;
    };
    std::chrono::milliseconds timeout_;
    std::vector<Transfer> transfers_;
};

}  // namespace kd::app
