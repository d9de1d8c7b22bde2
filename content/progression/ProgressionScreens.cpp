/*
 * Builds the result pages, the reward popup and the loading screen from UiKit pieces and plugs
 * them into the match interface. Each builder makes a page filling its parent, attaches the script
 * that runs it, hands that script its texts and objects, and leaves the page switched off.
 * buildProgressionScreens calls the builders in stacking order and then points the interface's
 * panel references at the new pages. Buttons name their operation by string, which the compiler
 * cannot check, so a renamed script method must be renamed here too. installProgressionLinks
 * stands apart and fills two shared hooks.
 */
#include "content/progression/ProgressionScreens.h"

#include "content/data/CharacterTable.h"
#include "content/interface/HudMotion.h"
#include "content/progression/Cardstack.h"
#include "content/progression/Failintro.h"
#include "content/progression/Loadingreveal.h"
#include "content/progression/ScreenDetails.h"
#include "content/progression/UiKit.h"
#include "content/roster/Portraits.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/interface/Interfacelinks.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Levelcompletescript.h"
#include "game/progression/Levelfailscript.h"
#include "game/progression/LoadingPage.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

using namespace ui;

// Upright, a page whose card is narrower than the screen grows about the screen's middle, card
// and buttons alike, to take the width.
constexpr float kUprightPageScale = 1.15f;

// The level-complete page: stars, the reward, the stage line, the balance, and the ways on.
Levelcompletescript& buildLevelComplete(UiKit& k, SceneObject& root) {
    SceneObject& page = k.fill("Lcset", root);
    k.shade(page);
    Levelcompletescript& lc = page.attach<Levelcompletescript>();
    SceneObject& card = k.card(page, {0.0f, -26.0f}, {700.0f, 590.0f}, "LEVEL COMPLETE!", kGreen);
    // Upright it stands higher: the mini ad waits below it, clear of its edge.
    uiRect(card).placeUpright({0.5f, 0.5f}, {0.0f, 150.0f}, {700.0f, 590.0f});
    // Wide with the larger text it stands left of the middle: the mini ad beside it keeps clear.
    uiRect(card).placeLarger({0.5f, 0.5f}, {-128.0f, -26.0f}, {700.0f, 590.0f});

    for (int i = -1; i <= 1; ++i) {
        // i runs -1, 0, 1: the side stars get x -150 and 150, size 86 and an offset of 82 below
        // the card's top, the middle one x 0, size 108 and an offset of only 66, so the row forms
        // a shallow arch.
        const float size = i == 0 ? 108.0f : 86.0f;
        Image& star = k.picture("Star", card, {0.5f, 1.0f}, {150.0f * float(i), i == 0 ? -66.0f : -82.0f},
                                {size, size}, "star", kGold, 4.0f);
        star.object().attach<Pulse>().amount = 0.05f;
    }

    // The reward of the level, large, with its coin.
    SceneObject& reward = k.node("Rewardline", card, {0.5f, 1.0f}, {0.0f, -176.0f}, {420.0f, 80.0f});
    k.label("Plus", reward, {0.0f, 0.5f}, {40.0f, 2.0f}, {60.0f, 70.0f}, "+", 64.0f, kGold);
    lc.Rewardtext =
        &k.label("Rewardtext", reward, {0.5f, 0.5f}, {-10.0f, 2.0f}, {220.0f, 76.0f}, "0", 72.0f, kGold);
    k.coin("Coin", reward, {1.0f, 0.5f}, {-56.0f, 0.0f}, 64.0f);

    lc.Stagetext = &k.label("Stagetext", card, {0.5f, 1.0f}, {0.0f, -258.0f}, {420.0f, 40.0f},
                            "Stages 1 / 500", 32.0f, {0.80f, 0.85f, 1.0f, 1.0f});

    SceneObject& balance = k.node("Balance", card, {0.5f, 1.0f}, {0.0f, -304.0f}, {230.0f, 52.0f});
    k.panel(balance, kPanelLight, 26.0f, 3.0f, false);
    k.coin("Coin", balance, {0.0f, 0.5f}, {8.0f, 0.0f}, 42.0f);
    lc.Totalcoinstext = &k.label("Totalcoinstext", balance, {1.0f, 0.5f}, {-16.0f, 1.0f}, {160.0f, 44.0f},
                                 "0", 36.0f, kGold, TextAlign::MiddleRight);

    // Shown 1.25 s in: a gold burst beside the reward line.
    SceneObject& collected =
        k.node("Coinscollectedset", card, {1.0f, 1.0f}, {-24.0f, -150.0f}, {150.0f, 130.0f});
    k.picture("Burst", collected, {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}, "star",
              {1.0f, 0.55f, 0.15f, 1.0f}, 3.0f);
    k.label("Text", collected, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 64.0f}, "COINS\nIN!", 26.0f, kWhite)
        .wrap = true;
    collected.attach<Pulse>().amount = 0.08f;
    // Switched off on its own, so opening the page does not bring it up; the script has to switch
    // it on through the reference stored below.
    collected.setOn(false);
    lc.Coinscollectedset = &collected;

    // Offers: five times the reward after a bonus level; 1000 coins for a video.
    Button& five = k.captionButton("Get5xbutton", card, {0.5f, 0.0f}, {-150.0f, 124.0f}, {270.0f, 76.0f},
                                   kOrange, &lc, "Get5Xrewardbutton", "5X REWARD", 36.0f);
    Button& video = k.button("Extracoinsbutton", card, {0.5f, 0.0f}, {150.0f, 124.0f}, {270.0f, 76.0f}, kPink,
                             &lc, "Watchvideotogetextracoins", 27.0f);
    // Upright the card already spans the width: its buttons grow taller instead (a thumb's size).
    for (Button* b : {&five, &video})
        uiRect(b->object())
            .placeUpright({0.5f, 0.0f},
                          b->object().findComponent<UiRect>()->anchoredPosition() + glm::vec2(0.0f, 10.0f),
                          {270.0f, 92.0f});
    // Both offers are built at their shared places, x -150 and 150. Each time the card opens,
    // Fivetimesoffer hides the left one unless the level was a bonus level, and then moves the
    // video offer to x 0. Its sharedRowX of 150 repeats the x given to the video button above:
    // move one and the other must follow.
    Fivetimesoffer& offers = card.attach<Fivetimesoffer>();
    offers.offer = &five.object();
    offers.video = &video.object();
    k.videoTag("Video", video.object(), {0.0f, 0.5f}, {14.0f, 0.0f}, {54.0f, 38.0f});
    k.label("Text", video.object(), {1.0f, 0.5f}, {-14.0f, 1.0f}, {180.0f, 56.0f}, "+1000", 40.0f, kGold,
            TextAlign::MiddleRight);
    // Five times the reward is a video too: the same tag, the caption beside it.
    k.videoTag("Video", five.object(), {0.0f, 0.5f}, {14.0f, 0.0f}, {54.0f, 38.0f});
    // captionButton calls its label "Text" and centres it. The tag now takes the left side, so the
    // caption is placed again from the right edge in a narrower box, 186 wide instead of 270 - 24
    // = 246. The child is found by that name, so renaming it in UiKit would leave the caption
    // under the tag.
    if (SceneObject* caption = five.object().findChild("Text")) {
        uiRect(*caption).place({1.0f, 0.5f}, {-12.0f, 1.0f}, {186.0f, 60.0f});
        if (Text* t = caption->findComponent<Text>()) t->alignment = TextAlign::MiddleRight;
    }

    Button& retry = k.captionButton("Retrybutton", card, {0.5f, 0.0f}, {-150.0f, 30.0f}, {270.0f, 84.0f},
                                    kSky, &lc, "Retrybuttonclicked", "RETRY", 44.0f);
    Button& next = k.captionButton("Nextbutton", card, {0.5f, 0.0f}, {150.0f, 30.0f}, {270.0f, 84.0f}, kGreen,
                                   &lc, "Nextbuttonclicked", "NEXT", 48.0f);
    // The two rows of buttons depend on each other: upright the offers above rise by 10 to y 134
    // and this row sinks by 4 to y 26, which makes room for its height of 96. When one row changes
    // height, check the other.
    uiRect(retry.object()).placeUpright({0.5f, 0.0f}, {-150.0f, 26.0f}, {270.0f, 96.0f});
    uiRect(next.object()).placeUpright({0.5f, 0.0f}, {150.0f, 26.0f}, {270.0f, 96.0f});
    next.object().attach<Pulse>().amount = 0.04f;
    lc.Nextbutton = &next.object();
    page.setOn(false);
    return lc;
}

// skip belongs to the interface and may be empty. If there is one, it must already have its place
// when this runs, because its position is copied once, near the end, for Failcontrols.
Levelfailscript& buildLevelFail(UiKit& k, SceneObject& root, const Ref<SceneObject>& skip) {
    SceneObject& page = k.fill("Lfset", root);
    k.shade(page);
    // Scales the card and the controls on the page together: the card's width of 600 becomes 690
    // upright. The level-complete page is not scaled, since its card is 700 wide already.
    uiRect(page).scaleUpright(kUprightPageScale);
    Levelfailscript& lf = page.attach<Levelfailscript>();
    // The interface's skip control of every fifth level sits right of Retry, on this card's bottom
    // row (its middle 176 below the screen's).
    SceneObject& card = k.card(page, {0.0f, 0.0f}, {600.0f, 480.0f}, "LEVEL FAILED", kRed);
    Image& heart =
        k.picture("Heart", card, {0.5f, 0.5f}, {0.0f, 98.0f}, {130.0f, 130.0f}, "heart", kGrey, 4.0f);
    heart.object().transform().setAnglesInParent({0.0f, 0.0f, -12.0f});
    Text& cheer =
        k.label("Cheer", card, {0.5f, 0.5f}, {0.0f, 4.0f}, {520.0f, 50.0f}, "DON'T GIVE UP!", 42.0f, kWhite);

    // Where Retry will stand, a bar filling over the wait for it.
    SceneObject& waitbar = k.node("Retrywait", page, {0.5f, 0.5f}, {-120.0f, -159.0f}, {220.0f, 84.0f});
    k.panel(waitbar, kPanelLight, 22.0f, 4.0f);
    SceneObject& fillObj = k.fill("Fill", waitbar, 8.0f);
    Image& fill = fillObj.attach<Image>();
    fill.color = {kSky.r, kSky.g, kSky.b, 0.55f};
    // The fill lies 8 inside the frame, so its corner is the frame's 22 less 8, which keeps both
    // curves parallel.
    fill.cornerRadius = 14.0f;
    fill.fillMode = FillMode::Horizontal;
    fill.fillFraction = 0.0f;
    fill.hitTestable = false;
    k.label("Text", waitbar, {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 60.0f}, "GET READY", 32.0f);

    Button& retry = k.captionButton("Retrybutton", page, {0.5f, 0.5f}, {-120.0f, -159.0f}, {220.0f, 84.0f},
                                    kSky, &lf, "Retrybuttonclicked", "RETRY", 46.0f);
    lf.retrybutton = &retry.object();
    Failintro& intro = page.attach<Failintro>();
    intro.card = &card;
    intro.heart = &heart.object();
    intro.cheer = &cheer;
    intro.retry = &retry.object();
    intro.waitbar = &waitbar;
    intro.waitfill = &fill;
    // Taken from the fail script's own constant, so the intro's wait follows when that delay is
    // changed.
    intro.wait = Levelfailscript::Retrydelay;

    // A second chance for the kicks of a bonus level, for a video.
    Button& again = k.button("Extrakickbutton", card, {0.5f, 0.5f}, {0.0f, -82.0f}, {300.0f, 80.0f}, kPink,
                             &lf, "GetExtrakickbuttonclicked", 30.0f);
    k.videoTag("Video", again.object(), {0.0f, 0.5f}, {16.0f, 0.0f}, {56.0f, 38.0f});
    k.label("Text", again.object(), {1.0f, 0.5f}, {-16.0f, 1.0f}, {210.0f, 56.0f}, "ONE MORE KICK", 32.0f,
            kWhite, TextAlign::MiddleRight);
    Failcontrols& layout = card.attach<Failcontrols>();
    layout.extraChance = &again.object();
    layout.retry = &retry.object();
    layout.skip = skip;
    // Without a skip control the field keeps its default, which then has no effect: Failcontrols
    // moves Retry only when both controls exist, and Retry stays where it was built.
    if (skip) layout.skipAt = glm::vec2(skip->transform().positionInParent());
    page.setOn(false);
    return lf;
}

Characterupgradepopup& buildRewardPopup(UiKit& k, SceneObject& root, Levelcompletescript& lc,
                                        const Roster& roster) {
    SceneObject& page = k.fill("Characterupgradepopup", root);
    k.shade(page);
    uiRect(page).scaleUpright(kUprightPageScale);
    page.attach<Topcard>();  // over the level-complete card
    Characterupgradepopup& popup = page.attach<Characterupgradepopup>();
    // The popup and the level-complete script refer to each other, so the level-complete page has
    // to be built first and passed in.
    popup._levelcompleteref = &lc;
    lc._Checkcharacterunlockpopup = &popup;
    SceneObject& card = k.card(page, {0.0f, -16.0f}, {580.0f, 560.0f}, "NEW FIGHTER!", kPurple);

    Image& glow = k.picture("Glow", card, {0.5f, 1.0f}, {0.0f, -60.0f}, {290.0f, 290.0f}, "star",
                            {1.0f, 0.85f, 0.3f, 0.45f});
    glow.object().attach<Rotatescript>().Zvalue = 0.4f;
    Image& ring =
        k.picture("Ring", card, {0.5f, 1.0f}, {0.0f, -80.0f}, {230.0f, 230.0f}, "circle", kGold, 5.0f);
    // The portrait is a child of the ring and 24 smaller, which leaves a gold rim of 12 all round.
    // Being a child, it also follows the ring when that is moved.
    popup.Charimg =
        &k.picture("Charimg", ring.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {206.0f, 206.0f}, "circle", kWhite);
    // Portraits are added in the order of Checkselectedcharindex. A number the roster does not
    // know adds no entry, so the two lists line up only while every candidate exists in the
    // roster.
    for (int candidate : popup.Checkselectedcharindex)
        if (const RosterCharacter* c = roster.character(candidate))
            popup.Allcharimgs.push_back(portraitOf(c->look));

    Offeredname& name = card.attach<Offeredname>();
    name.popup = &popup;
    name.label = &k.label("Name", card, {0.5f, 1.0f}, {0.0f, -330.0f}, {460.0f, 60.0f}, "", 54.0f, kGold);
    // Offeredname looks a name up by character number less one, so roster.characters has to run in
    // number order from 1: the third entry must be character 3. Names are copied here, and a later
    // change to the roster does not reach the label.
    for (const RosterCharacter& c : roster.characters) name.names.push_back(c.look.name);
    k.label("Offer", card, {0.5f, 1.0f}, {0.0f, -384.0f}, {500.0f, 40.0f}, "JOINS YOUR TEAM FOR FREE", 28.0f,
            {0.80f, 0.85f, 1.0f, 1.0f});

    Button& claim = k.captionButton("Claimbutton", card, {0.5f, 0.0f}, {-130.0f, 32.0f}, {240.0f, 86.0f},
                                    kGreen, &popup, "Claimbuttonclicked", "CLAIM", 48.0f);
    claim.object().attach<Pulse>().amount = 0.04f;
    Button& video = k.button("Watchvideobutton", card, {0.5f, 0.0f}, {130.0f, 32.0f}, {240.0f, 86.0f}, kPink,
                             &popup, "Watchvideobuttonclicked", 30.0f);
    // The tag and the word side by side in the middle of the control, no gap between them.
    k.videoTag("Video", video.object(), {0.5f, 0.5f}, {-74.0f, 0.0f}, {54.0f, 38.0f});
    k.label("Text", video.object(), {0.5f, 0.5f}, {28.0f, 1.0f}, {140.0f, 60.0f}, "WATCH", 40.0f, kWhite,
            TextAlign::MiddleLeft);
    Button& close = k.button("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, {72.0f, 72.0f}, kRed, &popup,
                             "Closebuttonclicked", 36.0f);
    close.backsOut = true;
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {12.0f, 12.0f}, {72.0f, 72.0f});  // kept on screen
    k.cross(close.object(), 44.0f);
    page.setOn(false);
    return popup;
}

}  // namespace

// Gives the page back switched off; the caller decides when it opens. pageOut is optional and
// receives the page's LoadingPage. Nothing here depends on the match interface, so a parent under
// a canvas is enough, and both the entry scene and the match scene can use it.
SceneObject& buildLoadingScreen(Engine& e, SceneObject& parent, LoadingPage** pageOut) {
    UiKit k(e);
    SceneObject& page = k.fill("Loadingset", parent);
    uiRect(page).toScreenEdges = true;
    Image& back = page.attach<Image>();
    // The same colour as the camera background of the entry scene, so there the page fades in
    // without a visible change of backdrop.
    back.color = {0.07f, 0.08f, 0.17f, 1.0f};
    LoadingPage& loader = page.attach<LoadingPage>();
    // The group fades the page with all it holds. With the default times its alpha is 0 until 0.4
    // s, 0.4 at 0.5 s and 1 from 0.65 s on, and the count starts again each time the page is
    // enabled.
    page.attach<Loadingreveal>().group = &page.attach<UiGroup>();

    // A turning star over the game's name.
    Image& star =
        k.picture("Spinner", page, {0.5f, 0.5f}, {0.0f, 150.0f}, {150.0f, 150.0f}, "star", kGold, 5.0f);
    star.object().attach<Rotatescript>().Zvalue = -2.0f;
    Text& title = k.label("Title", page, {0.5f, 0.5f}, {0.0f, 30.0f}, {800.0f, 110.0f}, "KICKDUEL", 104.0f,
                          kWhite, TextAlign::MiddleCenter, 6.0f);
    uiRect(title.object()).placeUpright({0.5f, 0.5f}, {0.0f, 30.0f}, {660.0f, 110.0f});

    SceneObject& track = k.node("Bartrack", page, {0.5f, 0.5f}, {0.0f, -90.0f}, {700.0f, 54.0f});
    uiRect(track).placeUpright({0.5f, 0.5f}, {0.0f, -90.0f}, {640.0f, 54.0f});
    Image& trackImg = k.panel(track, {0.03f, 0.04f, 0.09f, 1.0f}, 18.0f, 4.0f, false);
    trackImg.outlineColor = kWhite;
    SceneObject& barObj = k.fill("Progressbar", track, 7.0f);
    Image& bar = barObj.attach<Image>();
    bar.color = kGreen;
    // The track's corner of 18 less the inset of 7.
    bar.cornerRadius = 11.0f;
    bar.gloss = 0.4f;
    bar.fillMode = FillMode::Horizontal;
    // Agrees with the "LOADING 10 %" written below; change the two together, or the bar and the
    // number disagree when the page opens.
    bar.fillFraction = 0.1f;
    bar.hitTestable = false;
    loader._ProgressBarSlider = &bar;
    loader._Loadingnumbertext = &k.label("Loadingnumbertext", page, {0.5f, 0.5f}, {0.0f, -160.0f},
                                         {600.0f, 70.0f}, "LOADING 10 %", 54.0f, kGold);
    Text& tip = k.label("Tip", page, {0.5f, 0.0f}, {0.0f, 50.0f}, {1000.0f, 44.0f},
                        "TIP: TAP WHEN THE PIN IS IN THE GREEN FOR THE STRONGEST KICK", 28.0f,
                        {0.75f, 0.80f, 0.95f, 1.0f}, TextAlign::MiddleCenter, 2.0f);
    // Upright the tip takes two lines.
    tip.wrap = true;
    uiRect(tip.object()).placeUpright({0.5f, 0.0f}, {0.0f, 50.0f}, {640.0f, 90.0f});
    page.setOn(false);
    if (pageOut) *pageOut = &loader;
    return page;
}

ProgressionScreens buildProgressionScreens(Engine& e, SceneObject& root, UIcontrol& ui,
                                           const Roster& roster) {
    UiKit k(e);
    ProgressionScreens out;
    // The order of these calls is the stacking order under root: the popup has to come after the
    // level-complete page it covers, and the loading screen comes last so that it lies over
    // everything built here.
    out.levelComplete = &buildLevelComplete(k, root);
    out.levelFail = &buildLevelFail(k, root, ui.Bonuslevelnextbutton);
    // The interface's skip control goes back on top, over the fail page.
    if (SceneObject* skip = ui.Bonuslevelnextbutton.get()) {
        // Leaving the parent and joining it again makes the control the newest child of root,
        // above the fail page just built. The popup and the loading screen are built afterwards
        // and so still cover it.
        skip->setParent(nullptr, false);
        skip->setParent(&root, false);
    }
    out.rewardPopup = &buildRewardPopup(k, root, *out.levelComplete, roster);
    SceneObject& loading = buildLoadingScreen(e, root, &out.loading);

    // The interface's own placeholder panels give way to these.
    Replacedpanels& replaced = root.attach<Replacedpanels>();
    for (SceneObject* old : {ui.Lcset.get(), ui.Lfset.get(), ui.Loadingset.get()})
        if (old) replaced.panels.emplace_back(old);
    // ui gets the page objects, to switch on and off, while out carries plain pointers to the
    // scripts on them. Those pointers own nothing and must not be used after the scene is gone.
    ui.Lcset = &out.levelComplete->object();
    ui.Lfset = &out.levelFail->object();
    ui.Loadingset = &loading;
    return out;
}

// The hooks capture nothing and look up what they need at each call, so they hold no object of a
// scene that has since been left. Either one returns false if it finds nothing to work on, which
// tells the caller that nothing was started.
void installProgressionLinks() {
    Interfacelinks::startLoader = [](SceneObject& loadingset, const std::string& scene) {
        LoadingPage* page = loadingset.findComponent<LoadingPage>();
        if (!page) return false;
        // Levelname is static, one value for all loading pages, so it is set right before use. The
        // page is switched on ahead of Gotolevel, which also starts Loadingreveal's count from
        // this moment.
        LoadingPage::Levelname = scene;
        loadingset.setOn(true);
        page->Gotolevel();
        return true;
    };
    Interfacelinks::showRosterUpgrade = [] {
        Characterscontainer* roster = Characterscontainer::Instance();
        if (!roster) return false;
        roster->Showupgrade();
        return true;
    };
}

}  // namespace kd::content
