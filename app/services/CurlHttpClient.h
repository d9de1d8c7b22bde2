#pragma once
// HTTPS GETs on libcurl, each on a worker thread of its own. Certificates are always checked
// (against the system's authorities, or those of a CA file); redirects are followed only to https;
// a body past the request's cap fails the request; connecting may take 10 s and the whole request
// 30 s. Closing the client stops what is still running and waits for it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/services/Http.h"

namespace kd::app {

struct CurlOptions {
    std::optional<std::filesystem::path> caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const HttpGet& request) override;

    const CurlOptions& options() const { return options_; }

private:
    void run(HttpGet get, std::shared_ptr<HttpRequest> out);

    CurlOptions options_;
    std::atomic<bool> stopping_{false};
    std::mutex workersMutex_;
    struct Worker {
        std::shared_ptr<HttpRequest> request;
        std::jthread thread;
    };
    std::vector<Worker> workers_;
};

}  // namespace kd::app
