/*
 * Runs GET requests in two halves: script functions that drive the browser's fetch and keep a
 * record per transfer, and a client that holds the matching requests. get() starts a fetch, or
 * reads a local file at once, and returns a request still to be finished. Fetch callbacks only
 * fill in the page's record; poll() takes finished records, copies them into results and finishes
 * the requests. A transfer leaves the client's list in the same poll that takes its record,
 * because a record can be taken only once.
 */
#include "app/web/BrowserHttpClient.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

// (The script bodies go through the C preprocessor: no === or !==, which it would split.)
// The page keeps the transfers in Module.kdFetches by handle. Each is a fetch with an abort
// controller: aborted on its time limit, when its body passes the cap, or when the game drops it.
// clang-format off
EM_JS(int, kd_fetch_start, (const char* urlText, double cap, double timeoutMs), {
    var url = UTF8ToString(urlText);
    var all = Module.kdFetches || (Module.kdFetches = {next : 1, items : {}});
    var id = all.next++;
    var rec = {done : false, status : 0, body : null, error : "", kind : 0};  // kind: 0 ok, 1 network, 2 http
    all.items[id] = rec;
    var ctl = new AbortController();
    rec.ctl = ctl;
    var fail = function(why) {
        // The first outcome wins. The abort below makes the pending fetch or read reject, which
        // calls fail again through the catch; without this test "timed out" would be overwritten
        // by the abort's own message.
        if (rec.done) return;
        rec.kind = 1;
        rec.error = why;
        rec.done = true;
        ctl.abort();
    };
    var timer = setTimeout(
        function() { fail("timed out after " + timeoutMs + " ms"); }, timeoutMs);
    fetch(url, {signal : ctl.signal, credentials : "omit", redirect : "follow", cache : "no-cache"})
        .then(function(r) {
            // r.url is the address after all redirects, so a chain that ends on plain http is
            // refused before any of its body is read.
            if (String(r.url).toLowerCase().indexOf("https:") != 0) {
                fail("redirected to an address that is not https");
                return;
            }
            rec.status = r.status;
            // A missing header gives Number(null), which is 0, and unreadable text gives NaN.
            // Neither is above the cap, so such answers go on to the count made while streaming.
            var declared = Number(r.headers.get("Content-Length"));
            if (declared > cap) {
                fail("the body is larger than " + cap + " bytes");
                return;
            }
            if (!r.body) {  // an answer without a body (204, 304): done, and empty
                rec.body = new Uint8Array(0);
                if (r.status < 200 || r.status >= 300) {
                    rec.kind = 2;
                    rec.error = "status " + r.status;
                }
                rec.done = true;
                return;
            }
            var reader = r.body.getReader();
            var parts = [];
            var size = 0;
            var pump = function() {
                return reader.read().then(function(step) {
                    // A read can still settle after a timeout or a drop has set done; returning
                    // here ends the chain without touching the record.
                    if (rec.done) return;
                    if (step.done) {
                        // The chunks are joined once the total is known: chunks of 3 and 5 bytes
                        // go to offsets 0 and 3 of an 8-byte array.
                        var body = new Uint8Array(size);
                        var at = 0;
                        for (var i = 0; i < parts.length; ++i) {
                            body.set(parts[i], at);
                            at += parts[i].length;
                        }
                        rec.body = body;
                        if (r.status < 200 || r.status >= 300) {
                            rec.kind = 2;
                            rec.error = "status " + r.status;
                        }
                        rec.done = true;
                        return;
                    }
                    size += step.value.length;
                    // Tested before the chunk is kept, so the parts held never add up to more than
                    // the cap; a body of exactly the cap passes.
                    if (size > cap) {
                        fail("the body is larger than " + cap + " bytes");
                        return;
                    }
                    parts.push(step.value);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) { fail(String(e && e.message ? e.message : e)); })
        .finally(function() { clearTimeout(timer); });
    return id;
});
// clang-format on

// 0 while the transfer runs; once done, 1 with its kind, status, body and error written out (the
// body and error in memory of ours, freed by the caller), and the page forgets it.
// clang-format off
EM_JS(int, kd_fetch_take, (int id, int* kind, int* status, char** body, int* bodyLength, char** error), {
    var all = Module.kdFetches;
    var rec = all && all.items[id];
    if (!rec) {
        // An unknown handle counts as finished with a network error, so poll() lets the transfer
        // go instead of asking again each frame. The null error text makes poll() supply its own.
        HEAP32[kind >> 2] = 1;
        HEAP32[status >> 2] = 0;
        HEAPU32[body >> 2] = 0;
        HEAP32[bodyLength >> 2] = 0;
        HEAPU32[error >> 2] = 0;
        return 1;
    }
    if (!rec.done) return 0;
    delete all.items[id];
    HEAP32[kind >> 2] = rec.kind;
    HEAP32[status >> 2] = rec.status;
    var n = rec.body ? rec.body.length : 0;
    var p = 0;
    if (n > 0) {
        // An empty body allocates nothing and is handed over as a null pointer with length 0.
        p = _malloc(n);
        HEAPU8.set(rec.body, p);
    }
    HEAPU32[body >> 2] = p;
    HEAP32[bodyLength >> 2] = n;
    var en = lengthBytesUTF8(rec.error) + 1;
    var ep = _malloc(en);
    stringToUTF8(rec.error, ep, en);
    HEAPU32[error >> 2] = ep;
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, kd_fetch_drop, (int id), {
    var all = Module.kdFetches;
    var rec = all && all.items[id];
    if (!rec) return;
    rec.done = true;
    rec.ctl.abort();
    delete all.items[id];
});
// clang-format on

namespace kd::app {

namespace {

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find(':');
    std::string s = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A file of the page's own file system, read with the request's cap.
HttpResult readFile(const std::string& url, std::size_t cap) {
    HttpResult r;
    std::string path = url.substr(url.find(':') + 1);
    if (path.rfind("//", 0) == 0) path = path.substr(2);  // file:///x and file:/x name the same file
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.networkError = true;
        r.error = "cannot open " + path;
        return r;
    }
    // One byte more than the cap is asked for, so that an oversized file shows itself. With a cap
    // of 10, a 25-byte file gives a count of 11 and fails, while a 10-byte file gives 10 and
    // passes. Reaching the end of the file early is the normal case.
    std::string body(cap + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in.gcount()));
    if (body.size() > cap) {
        r.networkError = true;
        r.error = "the body is larger than " + std::to_string(cap) + " bytes";
        return r;
    }
    r.body = std::move(body);
    return r;
}

}  // namespace

BrowserHttpClient::~BrowserHttpClient() {
    // Each open request is finished here, so no holder is left with one that stays pending. A file
    // already read but not yet polled also ends as "stopped".
    for (Transfer& t : transfers_) {
        if (t.id) kd_fetch_drop(t.id);
        HttpResult r;
        r.networkError = true;
        r.error = "stopped";
        t.request->finish(std::move(r));
    }
}

std::shared_ptr<HttpRequest> BrowserHttpClient::get(const HttpGet& request) {
    const std::string scheme = lowerScheme(request.url);
    // A refused address never enters transfers_, so it does not count as in flight and poll() does
    // not see it.
    if (scheme != "https" && !(scheme == "file" && request.allowFile))
        return failedRequest("only https addresses are fetched, not \"" + scheme + "\"");
    Transfer t;
    t.request = std::make_shared<HttpRequest>();
    t.cap = request.maxBytes;
    if (scheme == "file")
        t.fileResult = readFile(request.url, request.maxBytes);
    else
        t.id = kd_fetch_start(request.url.c_str(), double(request.maxBytes), double(timeout_.count()));
    // Copied before the move below, which leaves t.request null.
    auto out = t.request;
    transfers_.push_back(std::move(t));
    return out;
}

void BrowserHttpClient::poll(bool) {
    std::erase_if(transfers_, [](Transfer& t) {
        // The page numbers its handles from 1, so 0 is free to mark a file. Its result waits until
        // here, so the caller already holds the request when it finishes.
        if (t.id == 0) {
            t.request->finish(std::move(t.fileResult));
            return true;
        }
        int kind = 1, status = 0, length = 0;
        char* body = nullptr;
        char* error = nullptr;
        // Zero means still running, and the transfer stays for a later poll. After any other
        // answer the record is gone from the page, so this entry has to go too.
        if (!kd_fetch_take(t.id, &kind, &status, &body, &length, &error)) return false;
        HttpResult r;
        r.status = status;
        r.networkError = kind == 1;
        r.httpError = kind == 2;
        // Only a success hands over its body. A 404 gives httpError, status 404 and an empty body;
        // a timeout halfway through a good answer gives networkError although the status may be
        // 200.
        if (kind == 0 && body) r.body.assign(body, static_cast<std::size_t>(length));
        r.error = error ? error : (kind == 0 ? "" : "the request failed");
        // Both texts have been copied into the result by now; freeing a null pointer does nothing.
        std::free(body);
        std::free(error);
        t.request->finish(std::move(r));
        return true;
    });
}

}  // namespace kd::app
