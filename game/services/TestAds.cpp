/*
 * Plays a pretend rewarded video on an overlay built from ordinary interface objects. The provider
 * makes a view; loading it only notes the time from which it counts as loaded, and showing it
 * builds the overlay. From then on the overlay component decides each frame whether the video is
 * over, reports the reward and removes its objects. View and overlay can go in either order, so
 * they share a VideoState: `abandoned` tells the overlay that the view has gone, `finished` tells
 * the view that the video is over. Completions of initialise wait for poll.
 */
#include "game/services/TestAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace kd {

namespace {

// What the view and its overlay share; both live on the main thread.
struct VideoState {
    double started = 0.0;  // unscaled game time
    double length = 0.0;
    bool closed = false;     // the viewer pressed the close control (or the overlay was taken down)
    bool finished = false;   // over, either way
    bool abandoned = false;  // the view is gone: the overlay takes itself down
    // Calls back into the view, which is why the view clears it on destruction.
    std::function<void()> earned;
};

// Drives a shown video from the shared state: it ends the video by time or by the close control,
// reports the reward at most once, and until then refreshes the countdown and the bar.
class TestVideoOverlay : public ComponentOf<TestVideoOverlay> {
public:
    std::shared_ptr<VideoState> state;
    Ref<Text> countdown;
    Ref<Image> progress;
    bool pays = true;  // the countdown leads to a reward

protected:
    void onFrame() override {
        if (!state || state->abandoned) {
            engine().destroy(object());
            return;
        }
        // Started at 10.0 with a length of 5.0, a clock of 12.5 leaves 2.5: the countdown shows 3
        // and the bar stands at 0.5.
        const double left = state->length - (engine().clock().realTimePrecise() - state->started);
        if (!state->finished && (state->closed || left <= 0.0)) {
            // Set before the callback, so code run by it already sees the view's finished() as
            // true.
            state->finished = true;
            // If the close control was pressed in the frame in which the time runs out, closing
            // wins and no reward is reported.
            if (!state->closed && state->earned) state->earned();
        }
        if (state->finished) {
            engine().destroy(object());
            return;
        }
        // Rounds up, so 0 does not show while time is left; the tiny subtraction keeps a remainder
        // a hair above 3 from showing as 4.
        const long long seconds = std::max<long long>(0, static_cast<long long>(std::ceil(left - 1e-9)));
        if (countdown) countdown->text = (pays ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
        // The length check keeps a zero-length video from dividing by zero.
        if (progress && state->length > 0.0)
            progress->setFillFraction(static_cast<float>(1.0 - left / state->length));
    }
    // Taken down by a scene change or a quit: the video counts as closed.
    void onDestroyed() override {
        // After a normal ending `finished` is already set and this changes nothing; otherwise the
        // view learns here that the video is over, and no reward is reported.
        if (state && !state->finished) {
            state->closed = true;
            state->finished = true;
        }
    }
};

// One view serves one video: neither load nor show can be repeated, so another video needs another
// view from the provider.
class TestRewardedAd final : public RewardedAd {
public:
    // Layer and sort order are copied, so changing them on the provider later affects only views
    // made afterwards.
    TestRewardedAd(Engine& engine, const TestAdProvider& provider, TestAdTiming timing, std::string unit)
        : engine_(engine),
          layer_(provider.overlayLayer),
          sortOrder_(provider.overlaySortOrder),
          timing_(timing),
          unit_(std::move(unit)) {}

    ~TestRewardedAd() override {
        if (video_) {
            // The overlay may outlive this view, holding its own share of the state. It removes
            // itself on its next frame, and `earned`, which captures `this`, must not be called by
            // then.
            video_->abandoned = true;
            video_->earned = nullptr;
        }
    }

    void load(const AdRequest& request) override {
        // A repeated load is ignored and does not restart the wait.
        if (loading_) return;
        loading_ = true;
        test_ = !request.testDevices.empty();
        // Asked for at 20.0 with the default load time of 1.0, the view counts as loaded from
        // 21.0.
        loadedAt_ = engine_.clock().realTimePrecise() + timing_.load;
    }
    bool isLoaded() const override { return loaded() && !shown_; }

    void show() override {
        // Showing too early or a second time does nothing.
        if (!loaded() || shown_) return;
        shown_ = true;
        video_ = std::make_shared<VideoState>();
        video_->length = timing_.video;
        video_->started = engine_.clock().realTimePrecise();
        video_->earned = [this] { reportEarned(); };
        // Comes last because the overlay and its close control take their hold on video_ while
        // being built.
        buildOverlay();
    }
    bool finished() const override { return video_ && video_->finished; }

private:
    // No event marks the end of loading; the clock is compared whenever someone asks. `loading_`
    // stays true afterwards and means only that a load was requested.
    bool loaded() const { return loading_ && engine_.clock().realTimePrecise() >= loadedAt_; }

    void buildOverlay() {
        Engine& e = engine_;
        auto node = [&](const std::string& name, SceneObject& parent) -> SceneObject& {
            SceneObject& o = e.createObject(name, &parent);
            o.setLayer(layer_);
            return o;
        };
        auto label = [&](const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour) -> Text& {
            SceneObject& o = node(name, parent);
            uiRect(o).place(anchor, offset, size);
            Text& t = o.attach<Text>(text, fontSize);
            t.color = colour;
            t.wrap = false;
            // Labels let taps through, so a tap on the close control's wording can reach the
            // button under it.
            t.hitTestable = false;
            return t;
        };
        const glm::vec4 yellow{1.0f, 0.85f, 0.1f, 1.0f}, white{1.0f}, grey{0.7f, 0.72f, 0.78f, 1.0f};

        SceneObject& root = e.createObject(kTestVideoName);
        root.setLayer(layer_);
        root.keepAcrossScenes();
        uiRect(root).stretch();
        root.attach<Canvas>().sortOrder = sortOrder_;
        root.attach<CanvasFit>().uprightResolution = kUprightReference;
        // The whole window, opaque as a real video, so no tap reaches the game below and nothing
        // of it shows through.
        Image& cover = root.attach<Image>();
        cover.color = {0.04f, 0.04f, 0.07f, 1.0f};

        SceneObject& badge = node("Badge", root);
        uiRect(badge).place({0.0f, 1.0f}, {24.0f, -24.0f}, {230.0f, 64.0f});
        Image& badgeImg = badge.attach<Image>();
        badgeImg.color = yellow;
        badgeImg.cornerRadius = 12.0f;
        badgeImg.hitTestable = false;
        label("Text", badge, {0.5f, 0.5f}, {0.0f, 0.0f}, {210.0f, 56.0f}, "TEST AD", 40.0f,
              {0.05f, 0.05f, 0.1f, 1.0f});

        // The picture, its progress and the countdown keep together, drawn as large as fits between
        // the badge and the close above and the small print below (with the larger text the three
        // would outgrow the screen's height).
        SceneObject& middle = node("Middle", root);
        // The height of 558 just encloses the parts: the screen's top is at 65 + 214 = 279 and the
        // countdown's bottom at -249 - 30 = -279. Moving or resizing either means changing it here
        // and in the upright placement.
        uiRect(middle).place({0.5f, 0.5f}, {0.0f, -35.0f}, {760.0f, 558.0f});
        uiRect(middle).placeUpright({0.5f, 0.5f}, {0.0f, -35.0f}, {680.0f, 558.0f});
        uiRect(middle).keepInside = true;
        uiRect(middle).insideMargin = {16.0f, 80.0f};
        SceneObject& screen = node("Screen", middle);
        uiRect(screen).place({0.5f, 0.5f}, {0.0f, 65.0f}, {760.0f, 428.0f});
        uiRect(screen).placeUpright({0.5f, 0.5f}, {0.0f, 65.0f}, {680.0f, 428.0f});  // upright: the width
        Image& screenImg = screen.attach<Image>();
        screenImg.color = {0.16f, 0.18f, 0.30f, 1.0f};
        screenImg.cornerRadius = 18.0f;
        screenImg.outlineWidth = 6.0f;
        screenImg.outlineColor = yellow;
        screenImg.hitTestable = false;
        SceneObject& play = node("Play", screen);
        uiRect(play).place({0.5f, 0.5f}, {10.0f, 50.0f}, {150.0f, 150.0f});
        Image& playImg = play.attach<Image>();
        playImg.picture = "triangle";
        playImg.color = white;
        playImg.keepAspect = true;
        playImg.hitTestable = false;
        uiRect(
            label("Title", screen, {0.5f, 0.5f}, {0.0f, -70.0f}, {700.0f, 70.0f}, "TEST VIDEO", 60.0f, yellow)
                .object())
            .placeUpright({0.5f, 0.5f}, {0.0f, -70.0f}, {640.0f, 70.0f});
        Text& note = label("Note", screen, {0.5f, 0.5f}, {0.0f, -132.0f}, {700.0f, 40.0f},
                           paysOut() ? "A stand-in for a rewarded video. Watch to the end for the reward."
                                     : "A stand-in for a rewarded video. Nothing is rewarded here.",
                           26.0f, grey);
        note.font = FontFace::Body;
        // Upright, the height doubles from 40 to 80 and the centre drops from -132 to -148, so the
        // note's top, at -108, stays below the title's lower edge at -105.
        note.wrap = true;
        // Upright the note takes two lines.
        uiRect(note.object()).placeUpright({0.5f, 0.5f}, {0.0f, -148.0f}, {640.0f, 80.0f});

        SceneObject& bar = node("Bar", middle);
        uiRect(bar).place({0.5f, 0.5f}, {0.0f, -195.0f}, {760.0f, 22.0f});
        uiRect(bar).placeUpright({0.5f, 0.5f}, {0.0f, -195.0f}, {640.0f, 22.0f});
        Image& track = bar.attach<Image>();
        track.color = {0.2f, 0.2f, 0.26f, 1.0f};
        track.cornerRadius = 11.0f;
        track.hitTestable = false;
        SceneObject& fill = node("Fill", bar);
        uiRect(fill).stretch();
        Image& fillImg = fill.attach<Image>();
        fillImg.color = yellow;
        fillImg.cornerRadius = 11.0f;
        fillImg.fillMode = FillMode::Horizontal;
        fillImg.fillFraction = 0.0f;
        fillImg.hitTestable = false;

        // Starts empty; the overlay writes the text on its first frame.
        Text& count =
            label("Countdown", middle, {0.5f, 0.5f}, {0.0f, -249.0f}, {600.0f, 60.0f}, "", 44.0f, white);
        Text& unitText = label("Unit", root, {0.5f, 0.0f}, {0.0f, 22.0f}, {900.0f, 30.0f},
                               "ad unit " + unit_ + (test_ ? "  ·  test request" : ""), 22.0f, grey);
        unitText.font = FontFace::Body;
        unitText.wrap = true;
        // Upright: two lines across the width, the small print a little larger for a phone.
        uiRect(unitText.object()).placeUpright({0.5f, 0.0f}, {0.0f, 22.0f}, {580.0f, 60.0f}, 1.1f);

        SceneObject& close = node(kTestVideoCloseName, root);
        uiRect(close).place({1.0f, 1.0f}, {-24.0f, -24.0f}, {190.0f, 72.0f});
        uiRect(close).placeUpright({1.0f, 1.0f}, {-24.0f, -24.0f}, {190.0f, 90.0f});
        Image& closeImg = close.attach<Image>();
        closeImg.color = {0.85f, 0.22f, 0.22f, 1.0f};
        closeImg.cornerRadius = 16.0f;
        closeImg.outlineWidth = 3.0f;
        closeImg.outlineColor = white;
        label("Text", close, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 60.0f}, "CLOSE  X", 34.0f, white);
        Button& closeButton = close.attach<Button>();
        closeButton.backsOut = true;
        // A weak pointer, so the button does not keep the state alive. The tap only marks the
        // video closed; the overlay acts on that in its next frame.
        std::weak_ptr<VideoState> weak = video_;
        closeButton.onTap.subscribe([weak] {
            if (auto v = weak.lock()) v->closed = true;
        });

        TestVideoOverlay& overlay = root.attach<TestVideoOverlay>();
        overlay.state = video_;
        overlay.countdown = &count;
        overlay.progress = &fillImg;
        // The same answer chose the note's wording above, so the note and the countdown agree on
        // whether there is a reward.
        overlay.pays = paysOut();
    }

    Engine& engine_;
    int layer_;
    int sortOrder_;
    TestAdTiming timing_;
    std::string unit_;
    bool loading_ = false;
    bool shown_ = false;
    bool test_ = false;
    double loadedAt_ = 0.0;
    std::shared_ptr<VideoState> video_;
};

}  // namespace

void TestAdProvider::initialise(std::function<void()> done) {
    // Nothing to start here; the completion comes as a real service's would, not inside the call.
    if (done) initialised_.push_back(std::move(done));
}

void TestAdProvider::poll() {
    std::vector<std::function<void()>> due;
    // The list is emptied before the calls, so a completion that calls initialise again is queued
    // for the next poll instead of altering the list being walked.
    due.swap(initialised_);
    for (auto& done : due) done();
}

// The caller owns the view, which keeps a reference to the engine and so must not outlive it.
std::unique_ptr<RewardedAd> TestAdProvider::createRewarded(const std::string& unitId) {
    return std::make_unique<TestRewardedAd>(engine_, *this, timing_, unitId);
}

}  // namespace kd
