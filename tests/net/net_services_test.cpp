// The real HTTP client and the game's start against a real HTTPS server on 127.0.0.1 with a
// certificate made for the test: good catalogues and every kind of bad answer. The game never
// hangs, never crashes, and always gets from the start scene to the menu.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "app/services/CurlHttpClient.h"
#include "app/services/SdlImageDecoder.h"
#include "content/start/StartScenes.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceDoubles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/Database.h"
#include "game/services/AdManager.h"
#include "game/services/PromoApp.h"
#include "game/services/ServiceSettings.h"
#include "game/services/XMLMenu.h"
#include "net/HttpsServer.h"
#include "scene/services_test_support.h"

namespace kdtest {
namespace {

using namespace std::chrono_literals;

// Opened as binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, so a caller that indexes into the result relies on the file being there.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes a fresh temporary directory and removes it with all its contents when the object goes. If
// mkdtemp fails the path stays empty, and whoever uses it has to notice.
class Dir {
public:
    Dir() {
        // mkdtemp needs the six X's at the end and writes the chosen name over them in place, so
        // it gets the string's own buffer and the string then holds the real path.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "kickduel-net-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Dir() {
        // With an error code, remove_all reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One server for the whole suite: making a certificate takes a moment.
struct Net : ::testing::Test {
    // Static, because googletest makes a new fixture object for each test. GameStart inherits the
    // suite set-up too, so each of the two suites makes its own directory and server, one suite
    // after the other. Answers are set on the shared server, so a test sets the paths it needs
    // itself.
    static inline Dir* dir = nullptr;
    static inline HttpsServer* server = nullptr;
    static void SetUpTestSuite() {
        dir = new Dir;
        server = new HttpsServer(dir->path);
    }
    static void TearDownTestSuite() {
        // The server was given the directory's path, so it goes first and the directory is removed
        // after it.
        delete server;
        delete dir;
    }
    // A fatal failure here makes googletest skip the test body, so a server that could not start
    // is reported once with its own reason and not as a string of failed requests.
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->error(); }

    // Options that accept the test server: its own certificate is named as the authority. The
    // total time defaults to the client's usual 30 s; tests that ask a silent path pass a short
    // one, since they have to wait it out.
    static kd::app::CurlOptions trusted(std::chrono::milliseconds total = 30s) {
        kd::app::CurlOptions o;
        o.caFile = server->certificate();
        o.totalTimeout = total;
        return o;
    }
    // Polls the client as the engine would each frame, until the request is finished. A copy of the
    // result: the request may be a temporary of the caller's.
    static kd::HttpResult wait(kd::HttpClient& client, const std::shared_ptr<kd::HttpRequest>& r,
                               std::chrono::seconds limit = 300s) {
        // The limit only keeps a broken client from blocking the suite for ever, so it is far
        // longer than the clients' own time limits. It uses the steady clock, which changes to the
        // system time do not move.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!r->done() && std::chrono::steady_clock::now() < until) {
            client.poll(false);
            // poll(false) does not wait for answers, so without this pause the loop would keep a
            // processor core busy.
            std::this_thread::sleep_for(5ms);
        }
        // A failed expectation does not stop the function: the result is still returned, and the
        // caller's own checks run on whatever it holds.
        EXPECT_TRUE(r->done()) << "the request never finished";
        return r->result();
    }
    // The default cap is 1 << 20 bytes, 1 MiB. A larger answer has to end as an error unless the
    // test passes a higher cap.
    static kd::HttpGet get(const std::string& path, std::size_t cap = 1 << 20) {
        kd::HttpGet g;
        g.url = server->url(path);
        g.maxBytes = cap;
        return g;
    }
};

TEST_F(Net, TheClientChecksCertificatesStatusSizeRedirectsAndTime) {
    // The 2 s total holds for every request of this client, but only the silent path below is
    // meant to use it up.
    kd::app::CurlHttpClient client(trusted(2s));
    EXPECT_EQ(kd::app::CurlOptions{}.connectTimeout, 10s);
    EXPECT_EQ(kd::app::CurlOptions{}.totalTimeout, 30s);

    server->set("/ok", {200, "hello"});
    // wait() returns by value; binding the result to a const reference keeps that copy alive to
    // the end of the test.
    const kd::HttpResult& ok = wait(client, client.get(get("/ok")));
    EXPECT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.status, 200);

    // No answer was set for this path, so the server says 404. An answer with a bad status counts
    // as an HTTP error, not a network error, and its body is not passed on.
    const kd::HttpResult& missing = wait(client, client.get(get("/missing")));
    EXPECT_TRUE(missing.httpError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.empty());

    // 5 MiB against the default cap of 1 MiB. The part that did arrive must not be handed over, so
    // the body is empty; the same path then succeeds with a cap of 8 MiB, which shows that the
    // size alone was the reason.
    server->set("/big", {200, std::string(5 << 20, 'x')});
    const kd::HttpResult& big = wait(client, client.get(get("/big")));
    EXPECT_TRUE(big.networkError);
    EXPECT_TRUE(big.body.empty());
    EXPECT_NE(big.error.find("larger"), std::string::npos) << big.error;
    EXPECT_TRUE(wait(client, client.get(get("/big", 8u << 20))).ok()) << "an image may be up to 8 MiB";

    // A server that never answers: the client's own time limit ends the request, not the test's
    // patience (how soon is the benchmark's business; here only that it is the limit that ends it).
    server->set("/silent", {200, "", "", true});
    const kd::HttpResult& silent = wait(client, client.get(get("/silent")));
    EXPECT_TRUE(silent.networkError);
    EXPECT_NE(silent.error.find("Timeout"), std::string::npos) << silent.error;

    // The third value of an answer is the address it redirects to. The final result carries the
    // body of /ok, not the empty one of the redirect.
    server->set("/to-https", {302, "", server->url("/ok")});
    const kd::HttpResult& followed = wait(client, client.get(get("/to-https")));
    EXPECT_TRUE(followed.ok()) << followed.error;
    EXPECT_EQ(followed.body, "hello");
    server->set("/to-http", {302, "", "http://127.0.0.1:" + std::to_string(server->port()) + "/ok"});
    EXPECT_TRUE(wait(client, client.get(get("/to-http"))).networkError) << "never down to plain http";

    // Plain http is refused when asked for directly too, not only when a redirect leads there.
    kd::HttpGet plain = get("/ok");
    plain.url = "http://127.0.0.1:" + std::to_string(server->port()) + "/ok";
    EXPECT_TRUE(wait(client, client.get(plain)).networkError);
    // allowFile is left at its default here, which has to mean no.
    kd::HttpGet file;
    file.url = "file:///etc/hostname";
    EXPECT_TRUE(wait(client, client.get(file)).networkError) << "files only when the caller allows them";
}

// Headless runs wait at the frame boundary: one waiting poll finishes every request in flight, the
// silent one by its time limit, so the next frame sees all the answers whatever the machine's speed.
TEST_F(Net, AWaitingPollFinishesEveryRequestInFlight) {
    kd::app::CurlHttpClient client(trusted(2s));
    server->set("/ok", {200, "hello"});
    server->set("/silent", {200, "", "", true});
    // The three requests are kept in variables because their results are read after the poll, when
    // the client no longer counts them as in flight.
    const auto ok = client.get(get("/ok"));
    const auto silent = client.get(get("/silent"));
    const auto second = client.get(get("/ok"));
    EXPECT_EQ(client.inFlight(), 3u);
    EXPECT_FALSE(ok->done()) << "nothing is finished before the client is polled";
    // Returns only when the last request has ended, so it takes about the 2 s of the silent one,
    // although the other two are answered long before.
    client.poll(true);
    EXPECT_EQ(client.inFlight(), 0u);
    ASSERT_TRUE(ok->done() && silent->done() && second->done());
    EXPECT_EQ(ok->result().body, "hello");
    EXPECT_EQ(second->result().body, "hello");
    EXPECT_TRUE(silent->result().networkError);
}

TEST_F(Net, NoMoreThanTheCapOfRequestsRunAtOnce) {
    // One second is enough: the two silent requests only have to hold both places until the third
    // has been tried.
    kd::app::CurlOptions o = trusted(1s);
    o.maxInFlight = 2;
    kd::app::CurlHttpClient client(o);
    server->set("/silent", {200, "", "", true});
    server->set("/ok", {200, "hello"});
    const auto a = client.get(get("/silent"));
    const auto b = client.get(get("/silent"));
    const auto refused = client.get(get("/ok"));
    // get() itself finishes a request over the cap, before any poll. The caller still gets a
    // request object with a result, never a null pointer to check for.
    ASSERT_TRUE(refused->done()) << "refused at once, not queued";
    EXPECT_TRUE(refused->result().networkError);
    EXPECT_NE(refused->result().error.find("too many requests in flight (at most 2)"), std::string::npos)
        << refused->result().error;
    // The refused request takes no place, so the count stays at the cap.
    EXPECT_EQ(client.inFlight(), 2u);
    client.poll(true);  // the two end (their time runs out)
    const auto again = client.get(get("/ok"));
    EXPECT_EQ(wait(client, again).body, "hello") << "room again";
}

TEST_F(Net, LocalFilesAreReadOnlyWhenRegularWithinTheCapAndNeverWait) {
    Dir local;
    const auto file = local.path / "Apps.xml";
    std::ofstream(file) << "<apps/>";
    std::ofstream(local.path / "big.xml") << std::string(100, 'x');
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. The client therefore has to find out what kind of file it is before it waits on
    // it.
    ASSERT_EQ(mkfifo((local.path / "fifo.xml").c_str(), 0600), 0);
    kd::app::CurlHttpClient client(trusted());
    // The cap of 64 bytes lies between the two regular files: Apps.xml has 7 bytes and is read,
    // big.xml has 100 and is refused.
    auto fileGet = [&](const std::string& name, bool allow = true) {
        kd::HttpGet g;
        g.url = kd::fileAddressOf(local.path / name);
        g.maxBytes = 64;
        g.allowFile = allow;
        return client.get(g);
    };
    // Asked for first and checked last: it is finished by the polls made for the other requests,
    // which shows that a client works on all its requests at each poll.
    const auto good = fileGet("Apps.xml");
    EXPECT_FALSE(good->done()) << "handed over at the next poll, like a transfer";
    struct Case {
        const char* name;
        const char* error;  // empty: read
    };
    const Case cases[] = {{"Apps.xml", ""},
                          {"fifo.xml", "is a FIFO, not a regular file"},
                          {"none.xml", "there is no file"},
                          {"big.xml", "longer than 64 bytes"}};
    // The error is looked for as a part of the message, so the wording around it may change. An
    // empty error means that the file must be read whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = fileGet(c.name);
        const kd::HttpResult& r = wait(client, request, 5s);
        if (*c.error) {
            EXPECT_TRUE(r.networkError);
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        } else {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.body, "<apps/>");
        }
    }
    // Refused inside get(), so it is done without a poll, unlike an allowed file, which waits for
    // the next one.
    const auto notAllowed = fileGet("Apps.xml", false);
    ASSERT_TRUE(notAllowed->done());
    EXPECT_TRUE(notAllowed->result().networkError);
    EXPECT_TRUE(wait(client, good).ok());
}

TEST_F(Net, ACertificateNobodyVouchesForIsRefused) {
    // Default options name no certificate file, so the test's certificate has no known issuer. The
    // path is one that succeeds with trusted(), so only the certificate can make the difference.
    kd::app::CurlHttpClient client{kd::app::CurlOptions{}};
    server->set("/ok", {200, "hello"});
    const kd::HttpResult& r = wait(client, client.get(get("/ok")));
    EXPECT_TRUE(r.networkError);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(Net, ClosingTheClientStopsARequestThatHangs) {
    server->set("/silent", {200, "", "", true});
    // Declared outside the block so that the request outlives its client; the checks below read it
    // after the client has been destroyed.
    std::shared_ptr<kd::HttpRequest> r;
    {
        kd::app::CurlHttpClient client(trusted());
        r = client.get(get("/silent"));
        client.poll(false);  // under way: sent, with no answer to come
        EXPECT_FALSE(r->done());
    }
    // The client's end finishes it at once, as stopped, well inside its 30 s limit.
    EXPECT_TRUE(r->done());
    EXPECT_TRUE(r->result().networkError);
    EXPECT_EQ(r->result().error, "stopped");
}

// The game's start scene and menu with the real client and decoder; the rest are doubles.
struct GameStart : Net {
    std::unique_ptr<kd::Engine> engine;
    // Only borrowed: the services own the opener, so this pointer is good from start() until the
    // engine is torn down.
    kd::doubles::RecordingLinkOpener* links = nullptr;
    kd::log::Capture log;

    // Builds an engine and enters the start scene. The catalogue address and all the services are
    // in place before the scene is entered, so its objects find them from their first frame. The
    // total time is that of the real client, in real seconds.
    void start(const std::string& path, std::chrono::milliseconds total = 30s) {
        engine = std::make_unique<kd::Engine>();
        engine->addSubsystem<kd::Tweens>();
        kd::OutsideServices& s = kd::OutsideServices::of(*engine);
        kd::serviceSettings(*engine).catalogueUrl = server->url(path);
        s.http = std::make_unique<kd::app::CurlHttpClient>(trusted(total));
        s.images = std::make_unique<kd::app::SdlImageDecoder>();
        auto opener = std::make_unique<kd::doubles::RecordingLinkOpener>();
        // Taken before the move, which leaves `opener` empty.
        links = opener.get();
        s.links = std::move(opener);
        s.ads = std::make_unique<kd::doubles::FakeAdProvider>();
        s.reminders = std::make_unique<kd::doubles::MemoryReminders>();
        s.analytics = std::make_unique<kd::doubles::FakeAnalytics>();
        kd::content::registerStartScenes(*engine);
        engine->changeSceneNow(kd::content::kAdManagerScene);
    }
    // Ends the engine while the log capture still exists. Tests that loop over cases also call it
    // by hand between two starts.
    void TearDown() override { engine.reset(); }
    // Frames of 1/60 s, letting the workers run between them, until `done` or the real-time limit.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds limit = 300s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->step(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Steps the game until the menu is reached; it is not a mere look at the present scene.
    bool inMenu() {
        return stepUntil([&] { return engine->activeSceneName() == kd::content::kMenuScene; });
    }
    // Until the whole catalogue was read, pictures and all.
    bool read() {
        // Looks through the whole captured log, so a line left by an earlier start would end the
        // wait at once. Tests that start several times clear the log first.
        return stepUntil([&] { return log.contains("Loading Menu Ad"); });
    }
    // A fixed number of frames with no real-time pause: for waits that depend on the game's clock,
    // not on the network.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.0f / 60.0f);
    }
    AdManager& ads() { return *AdManager::Instance(); }
    XMLMenu* menu() { return engine->findFirstOfType<XMLMenu>(); }
    // The promo buttons now showing among the children of the menu's parent. Those switched off,
    // themselves or through a parent, are left out, so the size tells how many ads are offered.
    std::vector<PromoApp*> menuButtons() {
        std::vector<PromoApp*> out;
        for (kd::SceneObject* c : menu()->_parent->children())
            if (c->activeInTree())
                if (PromoApp* p = c->findComponent<PromoApp>()) out.push_back(p);
        return out;
    }
    // n runs from 1 to 3. The table holds pointers to the references, so the reference is read at
    // the time of the call.
    PromoApp& mini(int n) {
        const kd::Ref<kd::SceneObject>* b[] = {&ads().MiniadButton1, &ads().MiniadButton2,
                                               &ads().MiniadButton3};
        return *(*b[n - 1])->findComponent<PromoApp>();
    }
    // Callminiad() takes no arguments, so the choice goes through the manager's fields, which have
    // to be set before the call. Returns what the button's click returned.
    bool clickMini(int n) {
        ads().miniadnum = "1";
        ads().adnum = n;
        ads().Callminiad();
        return mini(n).object().findComponent<kd::Button>()->click();
    }
};

// Picture addresses relative to the catalogue, as a catalogue beside its pictures has them.
std::string app(std::initializer_list<std::pair<int, std::string>> values, const std::string&) {
    return catalogueApp(values);
}

// Serves a catalogue at /<name>/Apps.xml with the bundled pictures beside it.
void serveCatalogue(const std::string& name, const std::string& apps) {
    // Uses the suite's shared server, so it may be called only from within a test. The same PNG
    // answers for all four pictures; a test that wants a bad one sets that path again afterwards.
    HttpsServer* server = Net::server;
    server->set("/" + name + "/Apps.xml", {200, "<?xml version=\"1.0\"?><apps>" + apps + "</apps>"});
    const std::string png = slurp(std::filesystem::path(KD_CATALOGUE_DIR) / "app_1.png");
    for (const char* p : {"/menu.png", "/one.png", "/two.png", "/three.png"})
        server->set("/" + name + p, {200, png});
}

TEST_F(GameStart, AGoodCatalogueWithTheMenuAdWaitsForItsCloseControl) {
    // The value 12 at index 3 is the one that turns up in Ratelvlnum below.
    serveCatalogue("good", app({{3, "12"}}, "good") + "");
    start("/good/Apps.xml");
    ASSERT_TRUE(read());
    EXPECT_TRUE(log.contains("Loading Menu Ad"));
    EXPECT_EQ(ads().Ratelvlnum, 12);
    ASSERT_EQ(menuButtons().size(), 1u);
    ASSERT_TRUE(menuButtons()[0]->_image->texture) << "decoded by SDL2_image";
    EXPECT_EQ(menuButtons()[0]->_image->texture->width, 256);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(mini(n)._image->texture) << n;
    // Six seconds, 360 frames, is longer than the 5 s after which a start without a usable ad goes
    // on to the menu. Still being in the start scene therefore means that the ad really waits for
    // a click.
    frames(60 * 6);
    EXPECT_EQ(engine->activeSceneName(), kd::content::kAdManagerScene);
    ASSERT_TRUE(menu()->_closemenuadbutton->activeInTree());
    ASSERT_TRUE(menu()->_closemenuadbutton->findComponent<kd::Button>()->click());
    EXPECT_TRUE(inMenu());
}

TEST_F(GameStart, CataloguesThatMoveOnByThemselves) {
    struct Case {
        const char* name;
        std::string apps;
        int buttons;
        int rateLevel;
    };
    // With "0" at index 2 an app gives no button. " 1" with a space does not count as "1" either,
    // and "twelve" is read as level 0. Two apps give two buttons, and the 12 set only by the
    // second is the level that counts.
    const Case cases[] = {
        {"off", app({{2, "0"}}, "off"), 0, 5},
        {"spaced", app({{2, " 1"}, {3, "twelve"}}, "spaced"), 0, 0},
        {"two", app({}, "two") + app({{3, "12"}, {2, "1"}}, "two"), 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveCatalogue(c.name, c.apps);
        log.clear();
        start(std::string("/") + c.name + "/Apps.xml");
        ASSERT_TRUE(read());
        EXPECT_TRUE(log.contains("Loading Menu Ad"));
        EXPECT_EQ(ads().Ratelvlnum, c.rateLevel);
        EXPECT_EQ(static_cast<int>(menuButtons().size()), c.buttons);
        // Only the cases without a button are followed to the menu, since there is nothing to
        // click in them.
        if (c.buttons == 0) {
            EXPECT_TRUE(inMenu()) << "5 s after the catalogue";
        }
        // Without this, start() would build the next engine before the assignment destroys the old
        // one, and two would exist for a moment.
        TearDown();
    }
}

TEST_F(GameStart, EveryBadAnswerMovesOnToTheMenu) {
    // Well-formed XML, but with twelve fields in its one app: it has to be refused for its shape,
    // not for its syntax.
    std::string twelve = "<app>";
    for (int i = 0; i < 12; ++i) twelve += "<p>x</p>";
    twelve += "</app>";
    server->set("/hang/Apps.xml", {200, "", "", true});
    server->set("/gone/Apps.xml", {404, "gone"});
    server->set("/huge/Apps.xml", {200, std::string(5 << 20, '<')});
    server->set("/malformed/Apps.xml", {200, "<apps><app><p0>unclosed"});
    server->set("/twelve/Apps.xml", {200, "<apps>" + twelve + "</apps>"});
    const char* cases[] = {"/hang/Apps.xml", "/gone/Apps.xml", "/huge/Apps.xml", "/malformed/Apps.xml",
                           "/twelve/Apps.xml"};
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        log.clear();
        // The 3 s limit is what ends the silent path; the default would hold this case for 30 s.
        start(path, 3s);
        EXPECT_TRUE(inMenu());
        EXPECT_TRUE(log.contains("error"));
        // This line is written only once a catalogue was read, so these cases wait for the menu
        // and not for read().
        EXPECT_FALSE(log.contains("Loading Menu Ad"));
        TearDown();
    }
}

TEST_F(GameStart, PicturesThatAreNoPicturesAreRefusedAndTheAdClosesItself) {
    std::string liar = slurp(std::filesystem::path(KD_CATALOGUE_DIR) / "app_1.png");
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23. Both are cleared
    // before new values go in; the picture data stays as it was, so the header claims a size the
    // data does not have.
    for (int i = 16; i < 24; ++i) liar[static_cast<std::size_t>(i)] = '\0';
    liar[17] = liar[21] = '\x4e';  // width and height 0x4e20 = 20000
    liar[18] = liar[22] = '\x20';
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"text", "<html>not a picture</html>"}, {"claims", liar}}) {
        SCOPED_TRACE(name);
        serveCatalogue(name, app({}, name));
        // Set after serveCatalogue(), which gave these paths a good picture. Only the menu ad and
        // the second small ad are spoiled, so the checks below can tell that one bad picture does
        // not cost the others theirs.
        server->set("/" + name + "/menu.png", {200, bytes});
        server->set("/" + name + "/two.png", {200, bytes});
        log.clear();
        start("/" + name + "/Apps.xml");
        ASSERT_TRUE(read());
        EXPECT_TRUE(log.contains("error"));
        EXPECT_TRUE(log.contains("isNetworkError"));
        EXPECT_FALSE(mini(2)._image->texture);
        EXPECT_TRUE(mini(1)._image->texture);
        EXPECT_TRUE(inMenu()) << "the empty ad closes itself after 5 s";
        TearDown();
    }
}

TEST_F(GameStart, LinksFromTheCatalogueOpenOnlyAsSafeWebAddresses) {
    // Four addresses for the four buttons clicked below. In XML `&amp;` stands for a plain &, so
    // the third address has one once it is parsed.
    serveCatalogue("links", app({{0, "javascript:alert(1)"},
                                 {7, "https://apps.example/$(touch /tmp/kd-owned)"},
                                 {9, "https://apps.example/a;b&amp;c|d"},
                                 {11, "https://apps.example/x$(id)"}},
                                "links"));
    start("/links/Apps.xml");
    ASSERT_TRUE(read());
    ASSERT_EQ(menuButtons().size(), 1u);
    menuButtons()[0]->object().findComponent<kd::Button>()->click();
    ASSERT_TRUE(clickMini(1));
    ASSERT_TRUE(clickMini(2));
    ASSERT_TRUE(clickMini(3));
    // Four clicks, one opened address: the list is compared whole, so any further opening fails
    // the test. In the one that is opened, $, ( and ) have become %24, %28 and %29.
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://apps.example/x%24%28id%29"});
    // The file would appear only if a shell had run the command written in the second address.
    EXPECT_FALSE(std::filesystem::exists("/tmp/kd-owned"));
}

}  // namespace
}  // namespace kdtest
