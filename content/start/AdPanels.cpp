#include "content/start/AdPanels.h"

#include "content/progression/Cardstack.h"
#include "content/start/StartBuilder.h"
#include "content/start/StartScenes.h"
#include "engine/ui/Canvas.h"
#include "game/services/AdManager.h"
#include "game/services/PromoApp.h"
#include "game/services/RatePopHandler.h"

namespace kd::content::start {

namespace {

// Above the match interface and its pages, below a test video.
constexpr int kAdCanvasOrder = 40;

SceneObject& miniadButton(Builder& b, SceneObject& panel, int n) {
    SceneObject& o =
        b.node("MiniadButton" + std::to_string(n), &panel, {0.5f, 0.5f}, {0.0f, -8.0f}, {208.0f, 208.0f});
    Image& frame = b.panel(o, palette::panelLight, 24.0f, 4.0f, false);
    frame.gloss = 0.1f;
    Image& art = b.picture("Art", o, {0.5f, 0.5f}, {0.0f, 0.0f}, {192.0f, 192.0f}, "", palette::white);
    art.cornerRadius = 18.0f;
    art.hitTestable = true;
    o.attach<Button>();
    PromoApp& promo = o.attach<PromoApp>();
    promo._image = &art;
    o.setOn(false);
    return o;
}

}  // namespace

void buildAdPanels(Builder& b, AdManager& ads) {
    SceneObject& root = b.fill("Adcanvas", &ads.object());
    root.attach<Canvas>().sortOrder = kAdCanvasOrder;
    root.attach<CanvasFit>().uprightResolution = kUprightReference;

    // ---- mini ad: beside the level-complete card
    SceneObject& mini = b.node(kMiniadName, &root, {1.0f, 0.5f}, {-26.0f, -10.0f}, {250.0f, 320.0f});
    // Upright the level-complete card takes the width: the mini ad waits under it, at the bottom.
    uiRect(mini).placeUpright({0.5f, 0.0f}, {0.0f, 12.0f}, {250.0f, 320.0f}, 0.9f);
    mini.attach<Cardface>();
    b.panel(mini, palette::panel, 30.0f, 4.0f);
    SceneObject& ribbon = b.node("Ribbon", &mini, {0.5f, 1.0f}, {0.0f, 18.0f}, {230.0f, 54.0f});
    b.panel(ribbon, palette::pink, 22.0f, 4.0f).gloss = 0.3f;
    b.label("Title", ribbon, {0.5f, 0.5f}, {0.0f, 1.0f}, {210.0f, 42.0f}, "MORE GAMES", 32.0f);
    ads.MiniadButton1 = &miniadButton(b, mini, 1);
    ads.MiniadButton2 = &miniadButton(b, mini, 2);
    ads.MiniadButton3 = &miniadButton(b, mini, 3);
    b.label("Hint", mini, {0.5f, 0.0f}, {0.0f, 12.0f}, {220.0f, 36.0f}, "TAP TO PLAY", 26.0f, palette::gold);
    ads.Miniad = &mini;

    // ---- rate-us popup: its container stays on; the popup hides itself until it is opened
    SceneObject& container = b.fill("Ratepopup", &root);
    ads.Ratepopup = &container;
    uiRect(container).toScreenEdges = true;
    SceneObject& pop = b.fill(kRatePopupName, &container);
    uiRect(pop).toScreenEdges = true;
    pop.attach<Image>().color = palette::shade;  // the shade takes the taps meant for below
    pop.attach<Topcard>();                       // over the level-complete card and the mini ad
    RatePopHandler& rate = pop.attach<RatePopHandler>();
    SceneObject& card = b.node("PopUp", &pop, {0.5f, 0.5f}, {0.0f, -10.0f}, {660.0f, 470.0f});
    // Drawn as large as fits where the larger text leaves an upright screen narrower than it.
    uiRect(card).keepInside = true;
    uiRect(card).insideMargin = {28.0f, 48.0f};
    b.panel(card, palette::panel, 36.0f, 5.0f);
    rate.PopUp = &card;
    SceneObject& band = b.node("Ribbon", &card, {0.5f, 1.0f}, {0.0f, 32.0f}, {460.0f, 86.0f});
    b.panel(band, palette::orange, 28.0f, 5.0f).gloss = 0.3f;
    b.label("Title", band, {0.5f, 0.5f}, {0.0f, 2.0f}, {420.0f, 64.0f}, "ENJOYING IT?", 52.0f);
    // In the captions' face, as the rest of the card.
    Text& desc = b.label("Desc", card, {0.5f, 1.0f}, {0.0f, -92.0f}, {560.0f, 96.0f}, "", 34.0f,
                         palette::white, TextAlign::MiddleCenter, 2.0f);
    desc.wrap = true;
    rate.Desc = &desc;
    for (int i = 0; i < 5; ++i) {
        Button& star = b.button("Star" + std::to_string(i + 1), card, {0.5f, 0.5f},
                                {-208.0f + 104.0f * float(i), -30.0f}, {92.0f, 92.0f}, palette::panelLight,
                                &rate, "StarClick(" + std::to_string(i + 1) + ")", 46.0f);
        b.picture("Empty", star.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}, "star", palette::grey,
                  3.0f);
        Image& fillStar = b.picture("Fill", star.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}, "star",
                                    palette::gold, 3.0f);
        fillStar.object().setOn(false);
        rate.FillStars.emplace_back(&fillStar.object());
    }
    Button& rateBtn = b.button("Ratebutton", card, {0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 84.0f},
                               palette::green, &rate, "RateClick", 30.0f);
    b.label("Text", rateBtn.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {250.0f, 60.0f}, "RATE NOW", 44.0f);
    rateBtn.object().setOn(false);
    rate.RateBtn = &rateBtn.object();
    Button& thanks = b.button("Thankyoubutton", card, {0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 84.0f},
                              palette::sky, &rate, "ThankYouClick", 30.0f);
    b.label("Text", thanks.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {250.0f, 60.0f}, "THANK YOU", 44.0f);
    thanks.object().setOn(false);
    rate.ThankYouBtn = &thanks.object();
    Button& close = b.closeButton("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, 72.0f, &rate, "Close");
    // Upright the card's corner is near the screen's edge: the close stands above it, a thumb's size.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 104.0f}, {88.0f, 88.0f});
}

}  // namespace kd::content::start
