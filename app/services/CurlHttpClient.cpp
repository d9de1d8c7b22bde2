#include "app/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#ifndef KD_VERSION
#define KD_VERSION "0"
#endif

namespace kd::app {

namespace {

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool tooBig = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;
}

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find(':');
    std::string s = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlOptions options) : options_(std::move(options)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::~CurlHttpClient() {
    stopping_ = true;
    std::lock_guard lock(workersMutex_);
    workers_.clear();  // joins each: the progress callback sees the stop within a moment
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const HttpGet& request) {
    const std::string scheme = lowerScheme(request.url);
    if (scheme != "https" && !(scheme == "file" && request.allowFile))
        return failedRequest("only https addresses are fetched, not \"" + scheme + "\"");
    auto out = std::make_shared<HttpRequest>();
    std::lock_guard lock(workersMutex_);
    // Finished workers are joined as new ones start, so the list stays short.
    std::erase_if(workers_, [](const Worker& w) { return w.request->done(); });
    workers_.push_back({out, std::jthread([this, request, out] { run(request, out); })});
    return out;
}

void CurlHttpClient::run(HttpGet get, std::shared_ptr<HttpRequest> out) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.networkError = true;
        result.error = "cannot start a transfer";
        out->finish(std::move(result));
        return;
    }
    Transfer t;
    t.cap = get.maxBytes;
    t.stopping = &stopping_;
    char errbuf[CURL_ERROR_SIZE] = {0};
    const bool file = lowerScheme(get.url) == "file";

    curl_easy_setopt(curl, CURLOPT_URL, get.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, get.allowFile ? "https,file" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options_.caFile) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile->c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(get.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "kickduel/" KD_VERSION);

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    result.status = status;
    if (rc != CURLE_OK) {
        result.networkError = true;
        if (t.tooBig || rc == CURLE_FILESIZE_EXCEEDED)
            result.error = "the body is larger than " + std::to_string(get.maxBytes) + " bytes";
        else if (stopping_)
            result.error = "stopped";
        else
            result.error =
                std::string(curl_easy_strerror(rc)) + (errbuf[0] ? std::string(": ") + errbuf : "");
    } else if (!file && (status < 200 || status >= 300)) {
        result.httpError = true;
        result.error = "status " + std::to_string(status);
    } else {
        result.body = std::move(t.body);
    }
    out->finish(std::move(result));
}

}  // namespace kd::app
