#pragma once
// A small HTTPS server on 127.0.0.1 for the network tests: a key and a self-signed certificate
// for 127.0.0.1 made with openssl when it starts, one thread per connection, answers set per path.
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kdtest {

struct Answer {
    Answer(int s = 200, std::string b = {}, std::string to = {}, bool silent = false)
        : status(s), body(std::move(b)), location(std::move(to)), hang(silent) {}
    int status = 200;
    std::string body;
    std::string location;  // a redirect's target
    bool hang = false;     // accept, read the request, never answer
};

class HttpsServer {
public:
    // Makes the certificate in `dir` and starts listening; ok() says whether it all worked.
    explicit HttpsServer(const std::filesystem::path& dir);
    ~HttpsServer();
    bool ok() const { return ok_; }
    std::string error() const { return error_; }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::filesystem::path& certificate() const { return cert_; }

    void set(const std::string& path, Answer a) {
        std::lock_guard l(m_);
        answers_[path] = std::move(a);
    }
    std::vector<std::string> requested() const {
        std::lock_guard l(m_);
        return requested_;
    }

private:
    void acceptLoop();
    void serve(int fd);

    bool ok_ = false;
    std::string error_;
    std::filesystem::path cert_, key_;
    void* ctx_ = nullptr;  // SSL_CTX
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex m_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace kdtest
