#include "game/services/XMLMenu.h"

#include <array>
#include <cctype>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Image.h"
#include "game/services/AdManager.h"
#include "game/services/Catalogue.h"
#include "game/services/PromoApp.h"

namespace {

constexpr std::size_t kImageMaxBytes = 8u << 20;

void show(const kd::Ref<kd::SceneObject>& o, bool on) {
    if (kd::SceneObject* p = o.get()) p->setOn(on);
}

std::string schemeOf(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = address.substr(0, colon);
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::isalpha(static_cast<unsigned char>(s[0])) ? s : std::string();
}

}  // namespace

std::string Resolveaddress(const std::string& base, const std::string& address) {
    if (address.empty() || !schemeOf(address).empty()) return address;
    const std::string scheme = schemeOf(base);
    if (scheme.empty()) return address;
    if (address.front() == '/') {
        // From the root of the base's host (file addresses have an empty host).
        const auto hostStart = base.find("//", scheme.size());
        if (hostStart != scheme.size() + 1) return address;
        const auto pathStart = base.find('/', hostStart + 2);
        return (pathStart == std::string::npos ? base : base.substr(0, pathStart)) + address;
    }
    const auto cut = base.find_first_of("?#");
    const std::string path = base.substr(0, cut);
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash <= scheme.size() + 2) return path + "/" + address;
    return path.substr(0, slash + 1) + address;
}

namespace {

// A request the menu may send: https always; a file address only when the catalogue itself is a
// local file, so a catalogue from the web can never make the game read this machine's files.
std::shared_ptr<kd::HttpRequest> request(kd::Engine& engine, const std::string& url, std::size_t maxBytes,
                                         bool localCatalogue) {
    kd::OutsideServices* services = kd::OutsideServices::find(engine);
    if (!services || !services->http) return kd::failedRequest("no HTTP client");
    const std::string scheme = schemeOf(url);
    const bool file = scheme == "file";
    if (scheme != "https" && !(file && localCatalogue))
        return kd::failedRequest("only https addresses are fetched" +
                                 std::string(file ? " (file addresses only from a local catalogue)" : ""));
    kd::HttpGet get;
    get.url = url;
    get.maxBytes = maxBytes;
    get.allowFile = file && localCatalogue;
    return services->http->get(get);
}

// Waits for the request, but never past the limit: a client that never answers cannot hold the
// start scene. The limit is unscaled game time, so it ends at the same frame on any machine.
kd::PauseUntil finished(kd::Engine& engine, const std::shared_ptr<kd::HttpRequest>& r, float limitSeconds) {
    const kd::Clock& clock = engine.clock();
    const double deadline = clock.realTimePrecise() + double(limitSeconds);
    return kd::PauseUntil{[r, deadline, &clock] { return r->done() || clock.realTimePrecise() > deadline; }};
}

std::string why(const std::shared_ptr<kd::HttpRequest>& r) {
    if (!r->done()) return "no answer in time";
    return r->result().error.empty() ? std::string("failed") : r->result().error;
}

// The decoded picture of a finished request; nullptr when it failed, is not a picture we take, or
// would pass the budget of the pictures in use.
kd::TexturePtr picture(kd::Engine& engine, const std::shared_ptr<kd::HttpRequest>& r, const std::string& url,
                       std::string& failure) {
    if (!r->done() || !r->result().ok()) {
        failure = why(r);
        return nullptr;
    }
    kd::OutsideServices* services = kd::OutsideServices::find(engine);
    if (!services || !services->images) {
        failure = "no image decoder";
        return nullptr;
    }
    return services->pictures.decode(*services->images, url, r->result().body, failure);
}

// The picture already shown for `url` (another button shows the same address), or nullptr.
kd::TexturePtr shownPicture(kd::Engine& engine, const std::string& url) {
    kd::OutsideServices* services = kd::OutsideServices::find(engine);
    return services ? services->pictures.find(url) : nullptr;
}

}  // namespace

void XMLMenu::onFirstFrame() {
    startRoutine(Fetchcatalogue());
}

void XMLMenu::Callnextscene() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->Callnextscene();
        return;
    }
    // Without a manager nothing else would move the player on.
    kd::log::info("No ad manager; going on to the next scene");
    if (engine().scenes().count() > 1) engine().changeScene(1);
}

void XMLMenu::closemenuad() {
    show(_menuadd, false);
    // A closed menu shows none of its buttons again: they go, and their pictures with them.
    if (kd::SceneObject* parent = _parent.get())
        for (kd::SceneObject* button : parent->children())
            if (button->findComponent<PromoApp>()) engine().destroy(*button);
    Callnextscene();
}

kd::Routine XMLMenu::CallClosebutton() {
    co_await kd::Pause{5.0f};
    show(_closemenuadbutton, true);
}

kd::Routine XMLMenu::Fetchcatalogue() {
    kd::Engine& e = engine();
    const bool localCatalogue = schemeOf(_link) == "file";
    auto r = request(e, _link, Cataloguemaxbytes, localCatalogue);
    co_await finished(e, r, Requestlimitseconds);
    if (!r->done() || !r->result().ok()) {
        kd::log::info("Catalogue not fetched from " + _link + ": " + why(r));
        kd::log::info("error");
        Callnextscene();
        co_return;
    }
    // ProcessXML: the catalogue is read whole first; a broken one moves on like a failed fetch.
    const Catalogue catalogue = Readcatalogue(r->result().body);
    r.reset();  // read: its text can go
    if (!catalogue.ok()) {
        kd::log::info("Catalogue not used: " + catalogue.error);
        kd::log::info("error");
        Callnextscene();
        co_return;
    }
    if (catalogue.listed > catalogue.apps.size())
        kd::log::info("The catalogue lists " + std::to_string(catalogue.listed) + " apps; the first " +
                      std::to_string(catalogue.apps.size()) + " are read");
    // Only the last app's pictures can be seen: each menu-ad button lies over the one before it,
    // and each app's mini-ad pictures replace the one before's. So only those are fetched; every
    // app still sets the ad manager up and adds its button, as the catalogue says.
    std::size_t topMenuAd = catalogue.apps.size();
    for (std::size_t i = 0; i < catalogue.apps.size(); ++i)
        if (catalogue.apps[i].values[2] == "1") topMenuAd = i;
    const std::size_t lastApp = catalogue.apps.size() - 1;
    kd::Ref<PromoApp> beneath;  // the menu-ad button the next one covers
    for (std::size_t i = 0; i < catalogue.apps.size(); ++i) {
        const auto& v = catalogue.apps[i].values;
        if (AdManager* ads = AdManager::Instance()) {
            ads->miniadnum = v[6];
            ads->Ratelvlnum = Parselevelnumber(v[3]);
            ads->Ratetext = v[4];
        }
        kd::TexturePtr menuImage;
        std::array<kd::TexturePtr, 3> mini;
        if (v[2] == "1") {
            if (i == topMenuAd) {
                const std::string url = Resolveaddress(_link, v[1]);
                std::string failure;
                menuImage = shownPicture(e, url);
                if (!menuImage) {
                    auto img = request(e, url, kImageMaxBytes, localCatalogue);
                    co_await finished(e, img, Requestlimitseconds);
                    menuImage = picture(e, img, url, failure);
                }
                if (!menuImage) {
                    kd::log::info("Menu ad image not shown (" + failure + ")");
                    kd::log::info("error");
                    callLater("closemenuad", 5.0f);
                }
            }
            startRoutine(CallClosebutton());
            show(_menuadd, true);
            if (kd::SceneObject* original = _promoButton.get()) {
                kd::SceneObject& copy = e.spawn(*original, _parent.get());
                if (PromoApp* promo = copy.findComponent<PromoApp>()) {
                    promo->Setup(menuImage, v[0]);
                    // Covered whole by the new one: not drawn, so no empty frame shows round it.
                    if (PromoApp* below = beneath.get())
                        if (kd::Image* art = below->_image.get()) art->setEnabled(false);
                    beneath = promo;
                }
                copy.setOn(true);
            }
        } else {
            callLater("closemenuad", 5.0f);
        }
        if (i == lastApp) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string url = Resolveaddress(_link, v[8 + 2 * k]);
                std::string failure;
                mini[k] = shownPicture(e, url);
                if (!mini[k]) {
                    auto img = request(e, url, kImageMaxBytes, localCatalogue);
                    co_await finished(e, img, Requestlimitseconds);
                    mini[k] = picture(e, img, url, failure);
                }
                if (!mini[k]) {
                    kd::log::info("Mini ad image " + std::to_string(k + 1) + " not shown (" + failure + ")");
                    kd::log::info("isNetworkError");
                }
            }
        }
        if (AdManager* ads = AdManager::Instance()) {
            const kd::Ref<kd::SceneObject>* buttons[] = {&ads->MiniadButton1, &ads->MiniadButton2,
                                                         &ads->MiniadButton3};
            for (std::size_t k = 0; k < 3; ++k)
                if (kd::SceneObject* b = buttons[k]->get())
                    if (PromoApp* promo = b->findComponent<PromoApp>()) promo->Setup(mini[k], v[7 + 2 * k]);
        }
    }
    kd::log::info("Loading Menu Ad");
}

bool XMLMenu::receive(std::string_view op) {
    static const kd::Operation<XMLMenu> ops[] = {{"closemenuad", &XMLMenu::closemenuad}};
    return kd::dispatch(this, op, ops);
}

void XMLMenu::remapRefs(const kd::RefRemap& remap) {
    remap(_promoButton);
    remap(_parent);
    remap(_menuadd);
    remap(_closemenuadbutton);
}
