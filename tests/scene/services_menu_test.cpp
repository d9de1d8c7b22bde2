// The start scene with its cross-promotion menu, against a stand-in web: the catalogue sets the ad
// manager, shows the menu ad or not, fills the mini ad; whatever the web answers, the game moves on
// to the menu and never stays in the start scene.
#include <chrono>
#include <thread>

#include "content/start/StartScenes.h"
#include "engine/access/Accessibility.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/services/PromoApp.h"
#include "game/services/XMLMenu.h"
#include "services_test_support.h"

namespace kdtest {
namespace {

using kd::content::kAdManagerScene;
using kd::content::kMenuScene;

// SetUp is the shared one and opens no scene, so each test first puts its answers in place and
// then calls openMenu(). Answers for single addresses go after serve(), which would otherwise
// replace them.
struct MenuTest : ServicesFixture {
    // Answers the catalogue and its four pictures.
    void serve(const std::string& text) {
        http->body(kCatalogue, text);
        for (const char* p : {"menu.png", "one.png", "two.png", "three.png"})
            http->body(std::string("https://cdn.example/promo/") + p, pngOf(64, 48));
    }
    // The start scene and the frames its routine needs for the catalogue and the four pictures
    // (each request is waited for across a frame).
    void openMenu() {
        engine->changeSceneNow(kAdManagerScene);
        frames(10);
    }
    AdManager& manager() { return *AdManager::Instance(); }
    // Looked up afresh on each call and dereferenced without a check, so it works only while the
    // start scene is up.
    XMLMenu& menu() { return *engine->findFirstOfType<XMLMenu>(); }
    // Returns the visible promo buttons in child order, which is the order of the apps in the
    // catalogue: index 1 is the second app. Children without a PromoApp are passed over.
    std::vector<PromoApp*> menuButtons() {
        std::vector<PromoApp*> out;
        for (kd::SceneObject* c : menu()._parent->children())
            if (c->activeInTree())
                if (PromoApp* p = c->findComponent<PromoApp>()) out.push_back(p);
        return out;
    }
    // n runs from 1 to 3, like the manager's own button numbers; anything else would read outside
    // the array.
    PromoApp& mini(int n) {
        const kd::Ref<kd::SceneObject>* b[] = {&manager().MiniadButton1, &manager().MiniadButton2,
                                               &manager().MiniadButton3};
        return *(*b[n - 1])->findComponent<PromoApp>();
    }
    // Shows the mini ad with button n (as on a level-complete screen) and presses it.
    bool clickMini(int n) {
        manager().miniadnum = "1";
        manager().adnum = n;
        manager().Callminiad();
        return click(&mini(n).object());
    }
    // Compares whole addresses, so a relative picture name must be given in its resolved form.
    bool asked(const std::string& url) const {
        for (const auto& g : http->asked)
            if (g.url == url) return true;
        return false;
    }
};

TEST_F(MenuTest, GoodCatalogueWithTheMenuAdWaitsForThePlayerToCloseIt) {
    // The overrides go by the child's position in the app: 0 and 1 are the menu ad's link and
    // picture, 2 its switch, 3 the rate level, 4 the rate text, 6 the mini ad switch, then link
    // and picture for each mini ad from 7 to 12. What is not named keeps the helper's default.
    serve(catalogue(catalogueApp({{3, " 12 "}, {4, "Five stars?"}})));
    openMenu();
    EXPECT_TRUE(log.contains("Loading Menu Ad"));
    // Spaces around the number are tolerated here, unlike around the menu ad's switch, where they
    // turn the ad off.
    EXPECT_EQ(manager().Ratelvlnum, 12);
    EXPECT_EQ(manager().Ratetext, "Five stars?");
    EXPECT_EQ(manager().miniadnum, "1");
    ASSERT_TRUE(on(menu()._menuadd));
    ASSERT_EQ(menuButtons().size(), 1u);
    EXPECT_EQ(menuButtons()[0]->_url, "https://apps.example/menu");
    ASSERT_TRUE(menuButtons()[0]->_image->texture);
    EXPECT_EQ(menuButtons()[0]->_image->texture->width, 64);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(mini(n)._image->texture) << n;
    EXPECT_EQ(mini(2)._url, "https://apps.example/two");
    // The close control comes after 5 s; until the player presses it the panel stays.
    seconds(4.7f);
    EXPECT_FALSE(on(menu()._closemenuadbutton));
    seconds(0.4f);
    EXPECT_TRUE(on(menu()._closemenuadbutton));
    // A long wait shows that a menu ad with its picture has no timer that closes it.
    seconds(30.0f);
    EXPECT_EQ(engine->activeSceneName(), kAdManagerScene);
    // Pressing the ad opens its link and leaves the panel up.
    ASSERT_TRUE(click(&menuButtons()[0]->object()));
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://apps.example/menu"});
    // The log line is the link followed by "_url", written on the press.
    EXPECT_TRUE(log.contains("https://apps.example/menu_url"));
    ASSERT_TRUE(click(menu()._closemenuadbutton.get()));
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), kMenuScene);
    EXPECT_NE(AdManager::Instance(), nullptr) << "the manager lives on";
    EXPECT_FALSE(on(manager().Miniad));
}

// The menu ad's card and the rate-us card fit the screen, wide, sideways on a phone and upright,
// with the larger text as without: their controls inside the safe area and a thumb's size to the
// touch.
TEST_F(MenuTest, TheMenuAdAndTheRateCardFitEveryScreenAtEveryTextSize) {
    struct Screen {
        glm::vec2 size;
        glm::vec4 insets;  // left, top, right, bottom
        // At 720 pixels for 390 CSS px the factor is about 1.85, so the least touch size of 43.5
        // CSS px comes to about 80 window pixels.
        float css;         // window pixels per CSS px
    };
    const Screen screens[] = {{{1280, 720}, {}, 1.0f},
                              {{960, 720}, {}, 1.0f},
                              {{844, 390}, {47, 0, 47, 21}, 1.0f},
                              {{720, 1280}, {}, 720.0f / 390.0f},
                              {{390, 844}, {0, 47, 0, 34}, 1.0f}};
    // Every control inside the safe area and a thumb's size; `needed` among them.
    auto expectFits = [&](const kd::SceneObject* needed) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::to_string(int(screen.size.x)) + "x" + std::to_string(int(screen.size.y)));
            engine->input().setScreenSize(screen.size);
            engine->input().setSafeInsets(screen.insets);
            bool seen = false;
            for (const kd::NavigableButton& n : kd::navigableButtons(*engine)) {
                const kd::UiBox& b = n.touch;
                const glm::vec4& in = screen.insets;
                // Half a pixel is allowed for rounding. On the 844 x 390 screen with insets 47, 0,
                // 47, 21 a box must lie between x 46.5 and 797.5 and must end by y 369.5.
                EXPECT_TRUE(b.min.x >= in.x - 0.5f && b.min.y >= in.y - 0.5f &&
                            b.max.x <= screen.size.x - in.z + 0.5f && b.max.y <= screen.size.y - in.w + 0.5f)
                    << n.button->object().name() << " at " << b.min.x << "," << b.min.y << " to " << b.max.x
                    << "," << b.max.y;
                // The touch box is measured, not the drawn picture, and is divided by css so that
                // one limit serves every screen.
                EXPECT_GE(b.size().x / screen.css, 43.5f) << n.button->object().name();
                EXPECT_GE(b.size().y / screen.css, 43.5f) << n.button->object().name();
                seen = seen || &n.button->object() == needed;
            }
            // Without this the loop would pass on an empty list, when the card has no reachable
            // button at all.
            EXPECT_TRUE(seen) << needed->name() << " cannot be pressed";
        }
        // Puts back the plain screen, so the clicks and the other card that follow do not depend
        // on the last entry of the table.
        engine->input().setScreenSize({1280, 720});
        engine->input().setSafeInsets({0, 0, 0, 0});
    };
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        // Set before the start scene is opened, so the menu is built with this text size.
        kd::Accessibility::of(*engine).setLargeText(large);
        serve(catalogue(catalogueApp({})));
        openMenu();
        seconds(5.5f);  // the close has come up
        ASSERT_TRUE(on(menu()._closemenuadbutton));
        {
            SCOPED_TRACE("the menu ad");
            expectFits(menu()._closemenuadbutton.get());
        }
        ASSERT_TRUE(click(menu()._closemenuadbutton.get()));
        frames(2);
        kd::SceneObject* rate = manager().Ratepopup.get();
        ASSERT_NE(rate, nullptr);
        // The popup and the card inside it are switched separately; a card under a popup that is
        // off would not be active in the tree.
        rate->setOn(true);
        kd::SceneObject* card = rate->findChild(kd::content::kRatePopupName);
        ASSERT_NE(card, nullptr);
        card->setOn(true);
        frames(2);
        {
            SCOPED_TRACE("the rate card");
            expectFits(card->findChild("Star5"));
        }
        // The manager lives on into the second pass, so its popup has to be closed here or it
        // would lie over the menu ad.
        rate->setOn(false);
    }
}

TEST_F(MenuTest, WithoutTheMenuAdTheMenuComesFiveSecondsAfterTheCatalogue) {
    // Only the exact text "1" shows the menu ad. A space, an empty text or a word counts as off.
    for (const char* sw : {"0", " 1", "1 ", "", "yes"}) {
        SCOPED_TRACE(std::string("switch '") + sw + "'");
        // Each value gets a fresh fixture, so a log line or request of the round before cannot
        // satisfy a check. The answers must be served after SetUp().
        TearDown();
        SetUp();
        serve(catalogue(catalogueApp({{2, sw}, {3, "twelve"}})));
        openMenu();
        EXPECT_FALSE(on(menu()._menuadd));
        EXPECT_FALSE(asked("https://cdn.example/promo/menu.png")) << "no menu ad, no menu picture";
        EXPECT_TRUE(asked("https://cdn.example/promo/three.png"));
        // "twelve" is no number and gives 0, and the rest of the app is still used.
        EXPECT_EQ(manager().Ratelvlnum, 0);
        // The scene is still there at 4.7 s and has to be gone by 4.7 + 0.5 = 5.2 s, this time
        // without a press.
        seconds(4.7f);
        EXPECT_EQ(engine->activeSceneName(), kAdManagerScene);
        EXPECT_TRUE(until(kMenuScene, 0.5f));
    }
}

TEST_F(MenuTest, TwoAppsGiveTwoButtonsAndTheSecondAppsSettings) {
    // Both apps write to the same manager, so the later one wins: the level goes from 4 to 9 and
    // the mini ad switch from the default to "0". The menu buttons are added up instead.
    serve(catalogue(catalogueApp({{3, "4"}}) +
                    catalogueApp({{0, "https://apps.example/second"}, {3, "9"}, {4, "Second"}, {6, "0"}})));
    openMenu();
    ASSERT_EQ(menuButtons().size(), 2u);
    EXPECT_EQ(menuButtons()[1]->_url, "https://apps.example/second");
    EXPECT_EQ(manager().Ratelvlnum, 9);
    EXPECT_EQ(manager().Ratetext, "Second");
    EXPECT_EQ(manager().miniadnum, "0");
    seconds(5.1f);
    EXPECT_TRUE(on(menu()._closemenuadbutton));
    EXPECT_EQ(engine->activeSceneName(), kAdManagerScene);
}

TEST_F(MenuTest, AnythingWrongWithTheCatalogueMovesOnAtOnceLikeAFailedFetch) {
    // web receives the client as an argument because each round sets up the fixture anew and the
    // answers have to go to that round's client.
    struct Case {
        const char* what;
        std::function<void(kd::doubles::FakeHttpClient&)> web;
    };
    // The first case registers nothing, so the fetch itself fails. The long body is 5 << 20 =
    // 5,242,880 characters.
    const Case cases[] = {
        {"no answer", [](auto&) {}},
        {"status 404", [](auto& h) { h.status(kCatalogue, 404); }},
        {"status 500", [](auto& h) { h.status(kCatalogue, 500); }},
        {"too long", [](auto& h) { h.body(kCatalogue, std::string(5 << 20, 'x')); }},
        {"not XML", [](auto& h) { h.body(kCatalogue, "<apps><app><p0>oops</apps>"); }},
        {"an HTML page", [](auto& h) { h.body(kCatalogue, "<html><body>Moved</body></html>"); }},
        {"no app", [](auto& h) { h.body(kCatalogue, catalogue("")); }},
        {"twelve children",
         [](auto& h) {
             // An app's children are read by position up to 12, which takes thirteen of them;
             // twelve leaves the last picture's place empty.
             std::string app = "<app>";
             for (int i = 0; i < 12; ++i) app += "<p>1</p>";
             h.body(kCatalogue, catalogue(app + "</app>"));
         }},
        {"empty", [](auto& h) { h.body(kCatalogue, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.web(*http);
        openMenu();
        EXPECT_TRUE(log.contains("error"));
        EXPECT_FALSE(log.contains("Loading Menu Ad"));
        // The ten frames of openMenu() are enough here: a failure skips the five seconds that a
        // good catalogue without a menu ad waits.
        EXPECT_EQ(engine->activeSceneName(), kMenuScene)
            << "the next scene loads at the end of the first frame";
        EXPECT_EQ(AdManager::Instance()->Ratelvlnum, 0) << "the scene's values stand";
        EXPECT_EQ(AdManager::Instance()->miniadnum, "");
    }
}

TEST_F(MenuTest, ACatalogueThatNeverAnswersStillLetsThePlayerIn) {
    // A hanging address gives neither an answer nor an error, so only the menu's own time limit
    // can end the wait.
    http->hanging.push_back(kCatalogue);
    engine->changeSceneNow(kAdManagerScene);
    // Set after the scene exists and before its first frame, which is why openMenu() is not used.
    // With a limit of 2 s the scene still waits at 1.5 s and must have moved on by 2.5 s.
    menu().Requestlimitseconds = 2.0f;  // unscaled game time
    seconds(1.5f);
    EXPECT_EQ(engine->activeSceneName(), kAdManagerScene) << "still waiting within the limit";
    EXPECT_TRUE(until(kMenuScene, 1.0f));
    EXPECT_TRUE(log.contains("error"));
}

TEST_F(MenuTest, AMenuPictureThatIsNoPictureShowsAnEmptyButtonAndClosesItself) {
    // Three ways to be no usable picture: text, a picture whose 20000 x 20000 pixels would take
    // 1,600,000,000 bytes at four bytes each, and an empty body.
    for (const std::string& body : {std::string("<html>404</html>"), pngOf(20000, 20000), std::string()}) {
        SCOPED_TRACE(body.size());
        TearDown();
        SetUp();
        serve(catalogue(catalogueApp({})));
        // Comes after serve() to replace the good menu picture that it has just registered.
        http->body("https://cdn.example/promo/menu.png", body);
        openMenu();
        EXPECT_TRUE(log.contains("error"));
        ASSERT_TRUE(on(menu()._menuadd));
        ASSERT_EQ(menuButtons().size(), 1u);
        EXPECT_FALSE(menuButtons()[0]->_image->texture);
        EXPECT_EQ(menuButtons()[0]->_url, "https://apps.example/menu")
            << "the empty button still opens the link";
        // The count shows that the bad body is turned down before it counts as decoded, the huge
        // picture included.
        EXPECT_EQ(images->decoded, 3) << "the three mini pictures";
        // With no picture to look at, the panel does not wait for the player: the menu comes by
        // itself within 5.2 s.
        EXPECT_TRUE(until(kMenuScene, 5.2f));
    }
}

TEST_F(MenuTest, AMiniPictureThatFailsLeavesItsButtonWithoutAPictureButWithItsLink) {
    serve(catalogue(catalogueApp({})));
    // Only the second picture fails. Its link comes from the catalogue, not from the picture, so
    // the button keeps it.
    http->status("https://cdn.example/promo/two.png", 404);
    openMenu();
    EXPECT_TRUE(log.contains("isNetworkError"));
    EXPECT_FALSE(mini(2)._image->texture);
    EXPECT_EQ(mini(2)._url, "https://apps.example/two");
    EXPECT_TRUE(mini(1)._image->texture);
    EXPECT_TRUE(mini(3)._image->texture);
}

TEST_F(MenuTest, OnlyHttpsPicturesAreFetchedForACatalogueFromTheWeb) {
    // The menu picture names a local file and the first mini picture plain http. Neither may be
    // requested, while the others still are.
    serve(catalogue(catalogueApp({{1, "file:///etc/passwd"}, {8, "http://cdn.example/one.png"}})));
    openMenu();
    for (const auto& g : http->asked) {
        // rfind with position 0 looks only at the start of the text, so a result of 0 means that
        // the address begins with https.
        EXPECT_EQ(g.url.rfind("https://", 0), 0u) << g.url;
        EXPECT_FALSE(g.allowFile);
    }
    EXPECT_FALSE(mini(1)._image->texture);
    EXPECT_FALSE(menuButtons()[0]->_image->texture);
}

TEST_F(MenuTest, LinksThatAreNotWebOrStoreAddressesAreNeverOpened) {
    serve(catalogue(catalogueApp({{0, "javascript:alert(1)"},
                                  {7, "https://apps.example/a;touch /tmp/owned"},
                                  {9, "https://apps.example/x$(id);y"},
                                  {11, "file:///bin/sh"}})));
    openMenu();
    // click() has to succeed, which shows that the button took the press and that it was the link
    // that was refused. The log line below is written all the same.
    ASSERT_TRUE(click(&menuButtons()[0]->object()));
    ASSERT_TRUE(clickMini(1));
    ASSERT_TRUE(clickMini(3));
    EXPECT_TRUE(links->opened.empty());
    EXPECT_TRUE(log.contains("javascript:alert(1)_url"));
    // Shell characters that an address may hold reach the opener only percent-encoded.
    ASSERT_TRUE(clickMini(2));
    // The characters $, (, ) and ; become %24, %28, %29 and %3B. The list has this one entry, so
    // the three refused links left nothing behind.
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://apps.example/x%24%28id%29%3By"});
}

TEST_F(MenuTest, SetupAgainReplacesTheLinkSoOneClickOpensOneLink) {
    // Both apps set up the first mini button. If the second setup added its link to the first, one
    // press would open two addresses.
    serve(catalogue(catalogueApp({}) + catalogueApp({{7, "https://apps.example/newer"}})));
    openMenu();
    ASSERT_TRUE(clickMini(1));
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://apps.example/newer"});
}

// A catalogue of any length costs the same: the first sixteen apps are read, and only the pictures
// that can be seen are fetched (the top menu-ad button's and the last app's mini ads).
TEST_F(MenuTest, ALongCatalogueIsReadToSixteenAppsAndOnlyThePicturesOnShowAreFetched) {
    // The menu link, all pictures and the level carry the app's number, so each result shows which
    // app it came from. The mini links keep their defaults and are the same in every app.
    std::string apps;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        apps += catalogueApp({{0, "https://apps.example/menu" + n},
                              {1, "menu" + n + ".png"},
                              {3, n},
                              {8, "one" + n + ".png"},
                              {10, "two" + n + ".png"},
                              {12, "three" + n + ".png"}});
        // Pictures are served for all 200 apps, so one that is missing from the requests was not
        // asked for, rather than not found.
        for (const std::string& p : {"menu" + n, "one" + n, "two" + n, "three" + n})
            http->body("https://cdn.example/promo/" + p + ".png", pngOf(640, 360));
    }
    http->body(kCatalogue, catalogue(apps));
    openMenu();
    // Gives any further request time to appear before the list is compared.
    frames(20);
    EXPECT_TRUE(log.contains("Loading Menu Ad"));
    EXPECT_TRUE(log.contains("The catalogue lists 200 apps; the first 16 are read"));
    // Numbering starts at 0, so the sixteenth app is number 15.
    EXPECT_EQ(manager().Ratelvlnum, 15) << "the sixteenth app's settings";

    std::vector<std::string> fetched;
    for (const auto& g : http->asked) fetched.push_back(g.url);
    // The whole list is compared, order included: the catalogue, the last app's menu picture, then
    // its three mini pictures. One request more would fail it.
    const std::vector<std::string> expected = {
        kCatalogue, "https://cdn.example/promo/menu15.png", "https://cdn.example/promo/one15.png",
        "https://cdn.example/promo/two15.png", "https://cdn.example/promo/three15.png"};
    EXPECT_EQ(fetched, expected);
    EXPECT_EQ(images->decoded, 4);

    // Sixteen buttons, each over the one before; only the top one is drawn, with its picture.
    std::vector<PromoApp*> buttons;
    // Goes through the children directly because menuButtons() leaves out inactive ones, and here
    // every button made has to be counted.
    for (kd::SceneObject* c : menu()._parent->children())
        if (PromoApp* p = c->findComponent<PromoApp>()) buttons.push_back(p);
    ASSERT_EQ(buttons.size(), 16u);
    // Stops before the last button, which is the top one. Written as i + 1 < size() it also holds
    // for an empty list, where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
        EXPECT_FALSE(buttons[i]->_image->texture) << i;
        EXPECT_FALSE(buttons[i]->_image->enabled()) << i;
    }
    EXPECT_TRUE(buttons.back()->_image->enabled());
    ASSERT_TRUE(buttons.back()->_image->texture);
    EXPECT_EQ(buttons.back()->_url, "https://apps.example/menu15");
    EXPECT_EQ(mini(1)._url, "https://apps.example/one");
    EXPECT_TRUE(mini(3)._image->texture);
}

TEST_F(MenuTest, OneAddressIsOneFetchAndOneDecodedPicture) {
    // The menu ad and the first mini ad show the same picture.
    serve(catalogue(catalogueApp({{1, "shared.png"}, {8, "shared.png"}})));
    http->body("https://cdn.example/promo/shared.png", pngOf(320, 200));
    openMenu();
    std::size_t asks = 0;
    // Each comparison adds 1 or 0, so asks counts the requests for the shared picture.
    for (const auto& g : http->asked) asks += g.url == "https://cdn.example/promo/shared.png";
    EXPECT_EQ(asks, 1u);
    EXPECT_EQ(images->decoded, 3) << "shared, two, three";
    ASSERT_EQ(menuButtons().size(), 1u);
    ASSERT_TRUE(menuButtons()[0]->_image->texture);
    // Compares the pointers, not the pixels: both buttons hold the same texture object.
    EXPECT_EQ(menuButtons()[0]->_image->texture, mini(1)._image->texture);
    // At four bytes a pixel this is 4 * (64,000 + 2 * 3,072) = 280,576 bytes; counting the shared
    // picture twice would add another 256,000.
    EXPECT_EQ(services->pictures.bytesInUse(), 4u * (320 * 200 + 2 * 64 * 48)) << "counted once";
}

TEST_F(MenuTest, AClosedMenuLetsItsPicturesGoAndTheMiniAdsKeepTheirs) {
    serve(catalogue(catalogueApp({})));
    http->body("https://cdn.example/promo/menu.png", pngOf(800, 450));
    openMenu();
    ASSERT_EQ(menuButtons().size(), 1u);
    // A weak pointer, so that the test does not itself keep the picture alive and can see when the
    // last owner lets go.
    std::weak_ptr<kd::Texture> menuPicture = menuButtons()[0]->_image->texture;
    ASSERT_FALSE(menuPicture.expired());
    // 4 * (360,000 + 9,216) = 1,476,864 bytes with the menu open; after closing, the three mini
    // pictures' 36,864 are left.
    EXPECT_EQ(services->pictures.bytesInUse(), 4u * (800 * 450 + 3 * 64 * 48));
    // Called directly, which spares the wait for the close control. The frame after it carries out
    // the scene change that frees the menu's buttons.
    menu().closemenuad();
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), kMenuScene);
    EXPECT_TRUE(menuPicture.expired()) << "nothing holds the closed menu's picture";
    EXPECT_EQ(services->pictures.bytesInUse(), 4u * 3 * 64 * 48);
    // The mini buttons belong to the manager, which outlives the scene, so their pictures stay in
    // use.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(mini(n)._image->texture) << n;
}

TEST_F(MenuTest, PicturesPastTheBudgetAreRefusedWithALineAndTheRestShow) {
    // 8 MiB and 6 MiB decoded fit the 16 MiB budget; another 8 MiB would pass it; a small one fits.
    serve(catalogue(catalogueApp({})));
    // The pictures count in the order they are loaded: menu and first make 8 + 6 = 14 MiB, the
    // second would make 22 and is refused without being counted, and the third adds only 64 * 48 *
    // 4 = 12,288 bytes.
    http->body("https://cdn.example/promo/menu.png", pngOf(2048, 1024));
    http->body("https://cdn.example/promo/one.png", pngOf(2048, 768));
    http->body("https://cdn.example/promo/two.png", pngOf(2048, 1024));
    openMenu();
    ASSERT_EQ(services->pictures.budget(), 16u << 20);
    EXPECT_TRUE(menuButtons()[0]->_image->texture);
    EXPECT_TRUE(mini(1)._image->texture);
    EXPECT_FALSE(mini(2)._image->texture);
    EXPECT_TRUE(mini(3)._image->texture) << "a small one still fits";
    EXPECT_TRUE(
        log.contains("Mini ad image 2 not shown (a picture of 2048 x 1024 pixels would take the pictures in "
                     "use past 16 MiB)"));
    EXPECT_LE(services->pictures.bytesInUse(), services->pictures.budget());
}

TEST_F(MenuTest, RemindersAndAnalyticsStartWithTheGame) {
    // No catalogue is served, which shows that reminders and analytics do not depend on one.
    openMenu();
    // The channel is deleted before it is registered, and the order of the two calls is part of
    // the check.
    EXPECT_EQ(reminders->calls.front(), "delete channel_id");
    EXPECT_EQ(reminders->calls[1], "register channel_id");
    ASSERT_EQ(reminders->scheduled.size(), 3u);
    EXPECT_EQ(reminders->scheduled.begin()->first, 1);
    EXPECT_EQ(reminders->channels["channel_id"].name, "Default Channel");
    EXPECT_EQ(reminders->channels["channel_id"].importance, 4);
    EXPECT_EQ(reminders->scheduled[1].title, "kickduel");
    EXPECT_EQ(analytics->checks, 1);
    // Collection stays off until the check reports back.
    EXPECT_FALSE(analytics->collectionEnabled());
    // The check ends on another thread and with a failure, and collection is switched on even so.
    // join() makes sure that this has happened before the flag is read; no frame is needed.
    std::thread([this] { analytics->complete(false); }).join();  // whatever the outcome
    EXPECT_TRUE(analytics->collectionEnabled());
}

}  // namespace
}  // namespace kdtest
