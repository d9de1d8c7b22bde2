/*
 * Runs a TLS server on the loopback address: the constructor makes a certificate, binds a socket
 * and starts one accepting thread, which gives each connection its own thread running serve().
 * Tests set answers and read back the requested paths while those threads run, so both containers
 * are used under m_. stop_ is the signal to finish: the accept loop, a hanging answer and a long
 * send look at it, and the destructor joins the threads before it frees the socket and context
 * they use.
 */
#include "net/HttpsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace kdtest {

namespace {

// Finds the program through PATH, discards its output and waits for it. True means it started and
// exited with 0; a missing program or one killed by a signal gives false.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers borrow the strings' own buffers, so args must stay unchanged until the spawn;
    // the list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

HttpsServer::HttpsServer(const std::filesystem::path& dir) {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up mid-answer must not end the test
    cert_ = dir / "cert.pem";
    key_ = dir / "key.pem";
    if (!run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
              "-nodes", "-keyout", key_.string(), "-out", cert_.string(), "-days", "1", "-subj",
              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"})) {
        error_ = "openssl could not make a certificate";
        return;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    ctx_ = ctx;
    if (!ctx || SSL_CTX_use_certificate_file(ctx, cert_.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, key_.c_str(), SSL_FILETYPE_PEM) != 1) {
        error_ = "cannot load the certificate";
        return;
    }
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname() below writes the chosen one back
    // into a.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listen_, 16) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error_ = "cannot listen on 127.0.0.1";
        return;
    }
    port_ = ntohs(a.sin_port);
    ok_ = true;
    // Started last because the thread uses listen_ and ctx_ straight away. After an early return
    // above it was never started, hence the joinable() test in the destructor.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpsServer::~HttpsServer() {
    stop_ = true;
    // The acceptor goes first: it is the one that adds to connections_, so once it has ended the
    // vector can be walked without a lock.
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    if (listen_ >= 0) close(listen_);
    if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void HttpsServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The 50 ms limit bounds how long an idle loop takes to notice stop_.
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpsServer::serve(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const auto sp1 = request.find(' ');
        const auto sp2 = request.find(' ', sp1 + 1);
        // For "GET /ok HTTP/1.1" sp1 is 3 and sp2 is 7, so this is substr(4, 3), "/ok". A request
        // without a space gives an empty path.
        const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        Answer a;
        bool known = false;
        {
            // The answer is copied out under the lock and sent after its release, so a slow or
            // hanging reply does not block set() or other connections.
            std::lock_guard l(m_);
            requested_.push_back(path);
            auto it = answers_.find(path);
            if (it != answers_.end()) {
                a = it->second;
                known = true;
            }
        }
        if (!known) {
            a.status = 404;
            a.body = "not here";
        }
        if (a.hang) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
            std::string head = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) + "\r\n";
            if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
            head += "Content-Length: " + std::to_string(a.body.size()) + "\r\nConnection: close\r\n\r\n";
            const std::string all = head + a.body;
            std::size_t sent = 0;
            // Pieces of at most 65536 bytes let stop_ be seen between writes; a 5 MiB body with
            // its head takes 81.
            while (sent < all.size() && !stop_) {
                const int n = SSL_write(ssl, all.data() + sent,
                                        static_cast<int>(std::min<std::size_t>(all.size() - sent, 65536)));
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            SSL_shutdown(ssl);
        }
    }
    SSL_free(ssl);
    close(fd);
}

}  // namespace kdtest
