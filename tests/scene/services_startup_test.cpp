// The game as it starts, with every outside service a double: start scene, catalogue, menu ad or
// not, the menu, Play, the arena of the stored level, driven by the autoplay bot.
#include <fstream>
#include <iterator>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "game/services/ServiceSettings.h"
#include "services_test_support.h"

namespace kdtest {
namespace {

std::string bundled(const std::string& name) {
    std::ifstream in(std::string(KD_CONTENT_DIR) + "/catalogue/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StartupTest : ServicesFixture {
    std::vector<std::string> scenes;
    kd::Trackable listener_;
    void SetUp() override {
        ServicesFixture::SetUp();
        // install() registers the game's own scenes; the fixture's copies of the start scenes go.
        auto fresh = std::make_unique<kd::Engine>();
        kd::OutsideServices& s = kd::OutsideServices::of(*fresh);
        kd::serviceSettings(*fresh) = kd::serviceSettings(*engine);
        s.ads = std::move(services->ads);
        s.http = std::move(services->http);
        s.images = std::move(services->images);
        s.links = std::move(services->links);
        s.reminders = std::move(services->reminders);
        s.analytics = std::move(services->analytics);
        services = &s;
        engine = std::move(fresh);  // the fixture's engine goes, its services moved over first
        kd::content::install(*engine);
        engine->addSceneLoadedListener(listener_,
                                       [this](const std::string& name) { scenes.push_back(name); });
    }
    // The bot plays until the arena's director is there, at most `limit` seconds of game time.
    bool playUntilArena(kd::drivers::Autoplay& bot, float limit) {
        bot.startMatch();  // the first call enters the game; later ones do nothing
        for (float t = 0.0f; t < limit; t += kFrame) {
            bot.beforeFrame();
            engine->step(kFrame);
            bot.afterFrame();
            if (Gamemanager::Instance() && engine->activeSceneName().rfind("Theme", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(StartupTest, WithoutANetworkTheGameGoesStraightToTheMenuAndIntoTheArena) {
    kd::drivers::Autoplay bot(*engine);
    ASSERT_TRUE(playUntilArena(bot, 20.0f));
    ASSERT_GE(scenes.size(), 3u) << ::testing::PrintToString(scenes);
    EXPECT_EQ(scenes[0], kd::content::kAdManagerScene);
    EXPECT_EQ(scenes[1], kd::content::kMenuScene);
    EXPECT_EQ(scenes.back(), "Theme" + std::to_string(Database::Getthemenumber()));
    EXPECT_TRUE(log.contains("error"));
    EXPECT_NE(AdManager::Instance(), nullptr) << "the manager came along";
}

TEST_F(StartupTest, TheBotClosesTheMenuAdOnceItsCloseControlShowsThenPressesPlay) {
    http->body(kCatalogue, bundled("Apps.xml"));
    for (const char* p : {"menu_ad.png", "app_1.png", "app_2.png", "app_3.png"})
        http->body(std::string("https://cdn.example/promo/") + p, bundled(p));
    kd::drivers::Autoplay bot(*engine);
    bot.startMatch();
    for (int i = 0; i < 60 * 4; ++i) {
        bot.beforeFrame();
        engine->step(kFrame);
    }
    EXPECT_TRUE(log.contains("Loading Menu Ad"));
    EXPECT_EQ(engine->activeSceneName(), kd::content::kAdManagerScene)
        << "the ad waits for its close control";
    ASSERT_TRUE(playUntilArena(bot, 20.0f));
    EXPECT_EQ(AdManager::Instance()->Ratelvlnum, 5);
    EXPECT_EQ(AdManager::Instance()->miniadnum, "1");
    EXPECT_TRUE(links->opened.empty()) << "the bot never presses the ad itself";
}

}  // namespace
}  // namespace kdtest

namespace kdtest {
namespace {

TEST_F(StartupTest, TheBotAnswersTheRateUsPopupWithFiveStarsWhenItIsOffered) {
    std::string text = bundled("Apps.xml");
    const auto at = text.find("<ratelevel>5</ratelevel>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 24, "<ratelevel>2</ratelevel>");  // offered once level 1 is won
    http->body(kCatalogue, text);
    kd::drivers::Autoplay bot(*engine);
    bot.startMatch();
    bool answered = false;
    for (float t = 0.0f; t < 120.0f && !answered; t += kFrame) {
        bot.beforeFrame();
        engine->step(kFrame);
        bot.afterFrame();
        answered = engine->store().getString("IsRated", "false") == "true";
    }
    ASSERT_TRUE(answered) << "the popup was never answered";
    EXPECT_EQ(links->opened, std::vector<std::string>{"store://details?id=org.kickduel.test"});
    EXPECT_TRUE(log.contains("2Level Numberfalse"));
}

}  // namespace
}  // namespace kdtest
