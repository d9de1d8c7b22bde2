#pragma once
// HTTPS GETs on libcurl's multi interface: no thread of our own, the transfers move on when the
// engine polls the client at the start of each frame, and each result is handed over there.
// Certificates are always checked (against the system's authorities, or those of a CA file);
// redirects are followed only to https; a body past the request's cap fails the request;
// connecting may take 10 s and the whole request 30 s. At most `maxInFlight` requests run at once:
// one more fails at once, so no caller can pile up transfers and their bodies. Closing the client
// drops what still runs.
//
// A file address the caller allows is read here, not by curl: only a regular file within the cap,
// without waiting on a FIFO, handed over at the next poll like a transfer.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/Http.h"

namespace kd::app {

struct CurlOptions {
    std::optional<std::filesystem::path> caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    std::size_t maxInFlight = 4;
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const HttpGet& request) override;
    void poll(bool waitForAll) override;
    std::size_t inFlight() const override { return transfers_.size() + read_.size(); }

    const CurlOptions& options() const { return options_; }

    struct Transfer;  // one request's curl handle and body; defined with the client

private:
    // Finishes the transfers curl reports done.
    void collect();
    // Hands over the files read since the last poll.
    void handOverFiles();

    struct LocalAnswer {
        std::shared_ptr<HttpRequest> request;
        HttpResult result;
    };

    CurlOptions options_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<LocalAnswer> read_;
};

}  // namespace kd::app
