/*
 * Fetches https addresses through curl and permitted local files directly, answering both through
 * the same kind of request object. A file is read inside get() and its answer parked in read_; a
 * transfer joins the multi handle and is kept in transfers_. poll() hands over the parked answers,
 * drives curl, and has collect() turn each ended transfer into a result. Both lists count towards
 * the in-flight limit. Nothing here locks them, so calls on one client must not overlap.
 */
#include "app/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/files/RegularFile.h"
#include "engine/services/ServiceSettings.h"
#include "kickduel/Version.h"

namespace kd::app {

// curl keeps raw pointers to this object and its error buffer, so it is held by unique_ptr:
// transfers_ may reallocate without moving it. The handle must have left the multi handle before
// the destructor cleans it up.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string url;
    std::string body;
    std::size_t cap = 0;
    bool tooBig = false;
    char errbuf[CURL_ERROR_SIZE] = {0};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// Returning less than was offered makes curl end the transfer with a write error, and tooBig tells
// collect() the real cause. With a cap of 10 and 8 bytes held, 2 more are accepted and 3 are not.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find(':');
    std::string s = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlOptions options) : options_(std::move(options)) {
    static std::once_flag once;
    // curl's global setup belongs to the whole process, so only the first client runs it, before
    // any handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Requests still waiting are finished with an error, so whoever holds one sees it end. Each easy
// handle is removed from the multi handle and cleaned up before the multi handle itself goes.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multiOf(multi_), t->easy);
        HttpResult r;
        r.networkError = true;
        r.error = "stopped";
        t->request->finish(std::move(r));
    }
    transfers_.clear();
    for (LocalAnswer& f : read_) {
        HttpResult r;
        r.networkError = true;
        r.error = "stopped";
        f.request->finish(std::move(r));
    }
    read_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const HttpGet& request) {
    const std::string scheme = lowerScheme(request.url);
    if (scheme != "https" && !(scheme == "file" && request.allowFile))
        return failedRequest("only https addresses are fetched, not \"" + scheme + "\"");
    // Files already read but not yet handed over count too: with the default of 4, a fifth get()
    // before the next poll fails.
    if (inFlight() >= options_.maxInFlight)
        return failedRequest("too many requests in flight (at most " + std::to_string(options_.maxInFlight) +
                             ")");
    if (scheme == "file") {
        LocalAnswer f;
        f.request = std::make_shared<HttpRequest>();
        // Starts out as a failure; only a completed read clears the flag.
        f.result.networkError = true;
        if (const auto path = pathOfFileAddress(request.url)) {
            std::string why;
            switch (readRegularFile(*path, request.maxBytes, f.result.body, why)) {
                case FileRead::Read:
                    f.result.networkError = false;
                    break;
                case FileRead::Missing:
                    f.result.error = "there is no file " + path->string();
                    break;
                case FileRead::Refused:
                    f.result.error = why;
                    break;
            }
        } else {
            f.result.error = "not a file address of this machine";
        }
        // Copied before the move below, which leaves f without its request.
        auto out = f.request;
        read_.push_back(std::move(f));
        return out;
    }
    if (!multi_) return failedRequest("cannot start a transfer");
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return failedRequest("cannot start a transfer");
    t->request = std::make_shared<HttpRequest>();
    t->url = request.url;
    t->cap = request.maxBytes;

    CURL* curl = t->easy;
    curl_easy_setopt(curl, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options_.caFile) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile->c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    // Lets curl refuse early when the server announces the size; onData counts the bytes for
    // answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, t.get());
    // Keeps curl from using signals for its timeouts, which is unsafe in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(curl, CURLOPT_PRIVATE, t.get());
    const std::string agent = std::string("kickduel/") + kVersion;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());  // curl keeps its own copy
    // On failure the transfer is destroyed here, so transfers_ holds only handles the multi handle
    // has accepted.
    if (curl_multi_add_handle(multiOf(multi_), curl) != CURLM_OK)
        return failedRequest("cannot start a transfer");
    auto out = t->request;
    transfers_.push_back(std::move(t));
    return out;
}

void CurlHttpClient::handOverFiles() {
    // Moved to a local list first, so a get() made while these are being finished adds to read_
    // without disturbing the loop; its answer waits for the next poll.
    std::vector<LocalAnswer> ready = std::move(read_);
    read_.clear();
    for (LocalAnswer& f : ready) f.request->finish(std::move(f.result));
}

void CurlHttpClient::poll(bool waitForAll) {
    // Comes before the early return, since files can be waiting when no transfer is.
    handOverFiles();
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    collect();
    // Waiting is bounded: every transfer has its own connect and total time limits.
    while (waitForAll && !transfers_.empty()) {
        // Sleeps until a socket is active or 100 ms have passed, rather than spinning.
        curl_multi_poll(multiOf(multi_), nullptr, 0, 100, nullptr);
        curl_multi_perform(multiOf(multi_), &running);
        collect();
    }
}

void CurlHttpClient::collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied now because the message does not outlive the handle's removal from the multi
        // handle.
        const CURLcode rc = msg->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
        if (it == transfers_.end()) continue;
        // Taken out of the list but kept alive to the end of this pass: the status, the error text
        // and the body are still read from it.
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        curl_multi_remove_handle(multiOf(multi_), easy);

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResult result;
        result.status = status;
        if (rc != CURLE_OK) {
            result.networkError = true;
            // Too large shows up in two ways: onData's abort, or curl's own size limit.
            if (t->tooBig || rc == CURLE_FILESIZE_EXCEEDED)
                result.error = "the body is larger than " + std::to_string(t->cap) + " bytes";
            else
                result.error =
                    std::string(curl_easy_strerror(rc)) + (t->errbuf[0] ? std::string(": ") + t->errbuf : "");
        } else if (status < 200 || status >= 300) {
            // Any status outside 200 to 299 lands here and its body is dropped; a 204 counts as
            // success with an empty body.
            result.httpError = true;
            result.error = "status " + std::to_string(status);
        } else {
            result.body = std::move(t->body);
        }
        t->request->finish(std::move(result));
    }
}

}  // namespace kd::app
