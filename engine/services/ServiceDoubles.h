#pragma once
// Test doubles of the outside services: each does what the test tells it, when it tells it, and
// records what the game asked for.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/Http.h"
#include "engine/services/Images.h"
#include "engine/services/Links.h"
#include "engine/services/Reminders.h"
#include "engine/services/RewardedAds.h"

namespace kd::doubles {

class FakeAdProvider;

// A rewarded view that loads, shows, earns and closes when the test says.
class FakeRewardedAd final : public RewardedAd {
public:
    explicit FakeRewardedAd(FakeAdProvider* owner) : owner_(owner) {}
    ~FakeRewardedAd() override;

    bool loadAsked = false;
    bool loaded = false;
    bool shownOnce = false;
    bool over = false;
    AdRequest request;

    void load(const AdRequest& r) override;
    bool isLoaded() const override { return loaded && !shownOnce; }
    void show() override {
        if (!loaded || shownOnce) return;
        shownOnce = true;
    }
    bool finished() const override { return over; }

    // The provider's side: the reward, the end of the video.
    void earn() { reportEarned(); }
    void end() { over = true; }

private:
    FakeAdProvider* owner_;
};

class FakeAdProvider final : public AdProvider {
public:
    int initialised = 0;
    std::vector<std::string> units;
    std::vector<FakeRewardedAd*> views;  // the views the game still holds, oldest first
    bool loadAtOnce = true;              // views report loaded as soon as asked to load

    void initialise(std::function<void()> done) override {
        ++initialised;
        if (done) done();
    }
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override {
        units.push_back(unitId);
        auto v = std::make_unique<FakeRewardedAd>(this);
        views.push_back(v.get());
        return v;
    }
    FakeRewardedAd* latest() const { return views.empty() ? nullptr : views.back(); }
};

inline FakeRewardedAd::~FakeRewardedAd() {
    if (owner_) std::erase(owner_->views, this);
}
inline void FakeRewardedAd::load(const AdRequest& r) {
    loadAsked = true;
    request = r;
    if (owner_ && owner_->loadAtOnce) loaded = true;
}

// Answers each address as the test set it up; an address never set up gets a network error; a
// hanging one never finishes.
class FakeHttpClient final : public HttpClient {
public:
    std::vector<HttpGet> asked;
    std::map<std::string, HttpResult> answers;
    std::vector<std::string> hanging;
    std::vector<std::shared_ptr<HttpRequest>> pending;

    void body(const std::string& url, std::string text) {
        HttpResult r;
        r.status = 200;
        r.body = std::move(text);
        answers[url] = std::move(r);
    }
    void status(const std::string& url, long code) {
        HttpResult r;
        r.status = code;
        r.httpError = true;
        r.error = "status " + std::to_string(code);
        answers[url] = std::move(r);
    }
    std::shared_ptr<HttpRequest> get(const HttpGet& request) override {
        asked.push_back(request);
        auto r = std::make_shared<HttpRequest>();
        if (std::find(hanging.begin(), hanging.end(), request.url) != hanging.end()) {
            pending.push_back(r);
            return r;
        }
        auto it = answers.find(request.url);
        if (it == answers.end()) return failedRequest("no answer from " + request.url);
        HttpResult res = it->second;
        if (res.body.size() > request.maxBytes) {
            res = HttpResult{};
            res.networkError = true;
            res.error = "body too large";
        }
        r->finish(std::move(res));
        return r;
    }
};

// Reads the header like a real decoder and makes a grey texture of that size.
class FakeImageDecoder final : public ImageDecoder {
public:
    int decoded = 0;
    TexturePtr decode(std::string_view bytes, std::string& why) override {
        const auto h = checkImage(bytes, why);
        if (!h) return nullptr;
        auto t = std::make_shared<Texture>();
        t->width = h->width;
        t->height = h->height;
        t->rgba.assign(std::size_t(h->width) * std::size_t(h->height) * 4, 128);
        ++decoded;
        return t;
    }
};

class RecordingLinkOpener final : public LinkOpener {
public:
    std::vector<std::string> opened;
    bool open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

class MemoryReminders final : public ReminderService {
public:
    std::map<std::string, ReminderChannel> channels;
    std::map<int, Reminder> scheduled;
    std::vector<std::string> calls;  // "delete <id>", "register <id>", "schedule <id>" in order
    std::chrono::system_clock::time_point fixedNow{};

    void deleteChannel(const std::string& id) override {
        calls.push_back("delete " + id);
        channels.erase(id);
    }
    void registerChannel(const ReminderChannel& c) override {
        calls.push_back("register " + c.id);
        channels[c.id] = c;
    }
    void schedule(const Reminder& r) override {
        calls.push_back("schedule " + std::to_string(r.id));
        scheduled[r.id] = r;
    }
    std::chrono::system_clock::time_point now() const override {
        return fixedNow == std::chrono::system_clock::time_point{} ? ReminderService::now() : fixedNow;
    }
};

// The check completes when the test says (from whichever thread it likes).
class FakeAnalytics final : public AnalyticsService {
public:
    std::function<void(bool)> pendingCheck;
    int checks = 0;
    std::atomic<bool> on{false};

    void checkDependencies(std::function<void(bool ok)> done) override {
        ++checks;
        pendingCheck = std::move(done);
    }
    void setCollectionEnabled(bool enabled) override { on = enabled; }
    bool collectionEnabled() const override { return on; }
    void complete(bool ok) {
        if (pendingCheck) pendingCheck(ok);
    }
};

}  // namespace kd::doubles
