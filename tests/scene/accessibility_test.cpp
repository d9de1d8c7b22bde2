// What the accessibility settings change: the slower meter, the kick's strength in words, reduced
// motion in a whole match (no shake, no flash, no sweeping camera), never more than three flashes a
// second, and how the choices are kept.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "MatchFixture.h"
#include "content/interface/AccessPage.h"
#include "content/interface/ControlsPage.h"
#include "content/interface/HudMotion.h"
#include "content/match/Camerashake.h"
#include "content/match/Victorylens.h"
#include "engine/access/Accessibility.h"
#include "engine/effects/ParticleBurst.h"
#include "engine/input/InputBindings.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression_test_support.h"

namespace {

// Physics steps between two arrivals of the pin at its top turning height.
int swingPeriod(test::Arena& a) {
    // Counts the steps from one top to the next. The exact comparison works only because the pin
    // lands on 245 itself. 800 steps leave room for two tops even at the slowest period of 176; if
    // two are not found the answer is -1, which matches no expected period.
    std::vector<int> tops;
    for (int i = 0; i < 800 && tops.size() < 2; ++i) {
        a.engine->step(0.02f);  // one physics step per frame
        if (a.meter->Pinobj->transform().positionInParent().y == 245.0f) tops.push_back(i);
    }
    return tops.size() == 2 ? tops[1] - tops[0] : -1;
}

}  // namespace

TEST(AccessibleMeter, ASlowerSpeedStretchesTheSwingByItsFactorAndKeepsThePowers) {
    struct Row {
        kd::GameSpeed speed;
        int period;
    };
    // The gauge runs from -85 to 245, 330 units each way. Normal speed takes 44 steps for that, an
    // average of 7.5 units a step; the slower speeds take 66 and 88 steps, 5 and 3.75 units.
    for (const Row r :
         {Row{kd::GameSpeed::Normal, 88}, Row{kd::GameSpeed::Slow, 132}, Row{kd::GameSpeed::Slower, 176}}) {
        SCOPED_TRACE(kd::gameSpeedName(r.speed));
        test::Arena a;
        kd::Accessibility::of(*a.engine).setSpeed(r.speed);
        ASSERT_TRUE(a.waitForMeter());
        EXPECT_EQ(swingPeriod(a), r.period);
        // Ties the table to the setting's own factor: 88 × 1.5 = 132 and 88 × 2 = 176.
        EXPECT_FLOAT_EQ(static_cast<float>(r.period), 88.0f * kd::speedFactor(r.speed));

        // The same heights give the same power, and the pin never leaves the gauge.
        std::map<float, float> power;
        // One full period passes every height, up and down, and the later visit overwrites the
        // earlier one.
        for (int i = 0; i < r.period; ++i) {
            a.engine->step(0.02f);
            power[a.meter->Pinobj->transform().positionInParent().y] = a.meter->Hitpower;
        }
        // The map is sorted by height, so its first and last keys are the lowest and the highest
        // point the pin reached.
        EXPECT_EQ(power.begin()->first, -85.0f);
        EXPECT_EQ(power.rbegin()->first, 245.0f);
        // 155 and 5 both lie 75 from the middle at 80, so they carry the same power. at() throws
        // if the pin did not stop at exactly that height, so the slower speeds have to pass
        // through these points too.
        EXPECT_EQ(power.at(155.0f), 27.0f);
        EXPECT_EQ(power.at(5.0f), 27.0f);
        EXPECT_EQ(power.at(245.0f), 17.0f);
    }
}

TEST(AccessibleMeter, TheKickSaysItsStrengthInAWordUntilTheMeterHides) {
    struct Row {
        float power, full;
        const char* word;
    };
    // The word follows the share of the full power, not the power itself: 34 of 35 and 68 of 70
    // are both about 97 % and both "STRONG". "PERFECT!" takes the full value. The last row has a
    // full power of zero, which must still give a word.
    const Row rows[] = {
        {35, 35, "PERFECT!"}, {34, 35, "STRONG"}, {31, 35, "STRONG"}, {27, 35, "GOOD"},     {25, 35, "GOOD"},
        {19, 35, "WEAK"},     {17, 35, "WEAK"},   {68, 70, "STRONG"}, {70, 70, "PERFECT!"}, {0, 0, "WEAK"},
    };
    for (const Row& r : rows) EXPECT_STREQ(Meterpinscript::strengthWord(r.power, r.full), r.word) << r.power;

    test::Arena a;
    ASSERT_TRUE(a.waitForMeter());
    for (int i = 0; i < 10; ++i) a.engine->step(0.02f);  // pin at 155: power 27 of 35
    EXPECT_EQ(a.meter->Strengthtext->text, "POWER");
    a.tap();
    // Frames of no length let the tap be handled while the pin stays where it is, so the power is
    // still the 27 reached above: 27 of 35 is about 77 %, "GOOD".
    a.engine->step(0.0f);
    a.engine->step(0.0f);  // the kick fires
    EXPECT_EQ(a.meter->Strengthtext->text, "GOOD");
    // A little more than the kick's 1.0 s clip, so the meter has hidden by then and must have put
    // its label back for the next turn.
    a.stepSeconds(1.1f);
    ASSERT_FALSE(a.meter->object().isOn());
    EXPECT_EQ(a.meter->Strengthtext->text, "POWER");
}

namespace progtest {
namespace {

// One whole match played by the bot, watched frame by frame.
struct Watched {
    bool shook = false;        // the camera's shake holder left its rest
    // The bursts and the screen's own flash share this list, so two that begin in the same frame
    // count as two.
    std::vector<int> flashes;  // frames at which a flash began
    bool orbited = false;      // the victory view moved once it had taken over
    bool screenFlashed = false;
    bool confettiFell = false;  // a piece of the celebration's confetti moved
};

struct Motion : Game {
    Watched watch(bool reduced) {
        // Set before the match is entered, so that everything in it is built with the choice
        // already made.
        kd::Accessibility::of(*engine).setReducedMotion(reduced);
        enter(1);
        Watched w;
        int frame = 0;
        // Whether each burst was playing when last looked at. A burst not seen before counts as
        // not playing, so one that is already running at first sight is recorded as a start.
        std::map<const kd::ParticleBurst*, bool> was;
        bool screenLit = false;
        std::map<const kd::SceneObject*, glm::vec3> pieces;
        auto look = [&] {
            ++frame;
            // The holder rests at its parent's origin, so any length above rounding error is a
            // shake.
            if (kd::SceneObject* shake = engine->find("Shake"))
                if (glm::length(shake->transform().positionInParent()) > 1e-5f) w.shook = true;
            // The hit's bright core, and the screen's own flash.
            std::vector<kd::ParticleBurst*> bursts;
            // Gathered afresh at every look, since bursts can come and go during the match.
            engine->collect(bursts);
            for (const kd::ParticleBurst* b : bursts) {
                if (!b->settings.flash) continue;
                if (b->isPlaying() && !was[b]) w.flashes.push_back(frame);
                was[b] = b->isPlaying();
            }
            if (const auto* confetti = engine->findFirstOfType<kd::content::Confetti>())
                for (const kd::SceneObject* piece : confetti->object().children()) {
                    const glm::vec3 at = piece->transform().positionInParent();
                    // A piece seen for the first time has nothing to be compared with, so it is
                    // only noted; movement shows from the second look on.
                    const auto seen = pieces.find(piece);
                    if (seen != pieces.end() && glm::distance(seen->second, at) > 1e-3f)
                        w.confettiFell = true;
                    pieces[piece] = at;
                }
            if (const auto* shake = engine->findFirstOfType<Camerashake>(); shake && shake->Flash) {
                const bool lit = shake->Flash->color.a > 0.0f;
                // Only the change from dark to lit is a new flash; the frames in which it fades
                // are not counted again.
                if (lit && !screenLit) w.flashes.push_back(frame);
                w.screenFlashed = w.screenFlashed || lit;
                screenLit = lit;
            }
        };
        // look() stands in the condition so that the match is watched each time playUntil asks
        // whether to stop. Either fighter's knock-out ends it, so the result does not depend on
        // the bot winning.
        playUntil([&] {
            look();
            Gamemanager* gm = Gamemanager::Instance();
            return Gamemanager::Stopchecking && gm && gm->AIplayer &&
                   (gm->AIplayer->Isdead || gm->Player->Isdead);
        });
        // The victory: from two seconds after the knock-out the lens takes over.
        seconds(4.0f);
        kd::SceneObject* lens = engine->find("Lens");
        EXPECT_NE(lens, nullptr);
        // Measured four seconds after the knock-out, when the lens has long taken over, so its
        // first jump into place is not mistaken for the orbit. A missing lens has already failed
        // the expectation above; the null checks let the rest run on.
        const glm::vec3 start = lens ? lens->transform().position() : glm::vec3(0.0f);
        // Two more seconds at 60 frames a second, time enough for a slow orbit to show.
        for (int i = 0; i < 120; ++i) {
            frames(1);
            look();
            if (lens && glm::distance(lens->transform().position(), start) > 1e-3f) w.orbited = true;
        }
        return w;
    }
};

TEST_F(Motion, ReducedMotionLeavesOutShakesFlashesTheVictoryOrbitAndTheConfetti) {
    // The full run comes first to prove that the watcher can see every one of these effects.
    // Without it, finding none in the reduced run would prove nothing.
    const Watched full = watch(false);
    EXPECT_TRUE(full.shook);
    EXPECT_FALSE(full.flashes.empty());
    EXPECT_TRUE(full.orbited);
    EXPECT_TRUE(full.screenFlashed);
    EXPECT_TRUE(full.confettiFell);

    // Called by hand to give the second match a fresh game, so nothing from the first one carries
    // over.
    TearDown();
    SetUp();
    const Watched still = watch(true);
    EXPECT_FALSE(still.shook);
    EXPECT_TRUE(still.flashes.empty());
    EXPECT_FALSE(still.orbited);
    EXPECT_FALSE(still.screenFlashed);
    EXPECT_FALSE(still.confettiFell);
}

TEST_F(Motion, NothingFlashesMoreThanThreeTimesInAnySecond) {
    const Watched full = watch(false);
    ASSERT_FALSE(full.flashes.empty());
    // Each flash in turn opens a window of 60 frames, one second. With starts at 10, 30, 69 and
    // 70, the window from 10 holds three, since 70 is exactly 60 later and falls outside. The
    // inner loop may stop at the first one too late because the starts are stored in rising order.
    for (std::size_t i = 0; i < full.flashes.size(); ++i) {
        int inSecond = 0;
        for (std::size_t j = i; j < full.flashes.size() && full.flashes[j] - full.flashes[i] < 60; ++j)
            ++inSecond;
        EXPECT_LE(inSecond, 3) << "from frame " << full.flashes[i];
    }
}

}  // namespace
}  // namespace progtest

TEST(AccessibilitySettings, StoredChoicesAreReadAsTheOtherSwitchesAndFollowTheSystemUntilChosen) {
    struct Row {
        const char* speed;
        float factor;
        const char* motion;  // nullptr: nothing stored
        bool system, reduced;
        const char* text;
        float scale;
        const char* contrast;
        bool high;
    };
    // Only the exact words count. "slow", "3", "large" and "on" are not among them and give the
    // default, and an unknown motion word counts as no choice. In the third row the stored "Off"
    // wins although the system asks for less motion.
    const Row rows[] = {
        {"Normal", 1.0f, nullptr, false, false, "Normal", 1.0f, "Off", false},
        {"Slow", 1.5f, nullptr, true, true, "Large", 1.25f, "On", true},
        {"Slower", 2.0f, "Off", true, false, "large", 1.0f, "on", false},
        {"slow", 1.0f, "On", false, true, "", 1.0f, "", false},
        {"3", 1.0f, "yes", false, false, "Large", 1.25f, "On", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        auto store = std::make_unique<kd::MemoryStore>();
        // Filled before the engine is made, because the store is then handed over to it.
        store->setString(kd::Accessibility::kSpeedKey, r.speed);
        if (r.motion) store->setString(kd::Accessibility::kMotionKey, r.motion);
        store->setString(kd::Accessibility::kTextKey, r.text);
        store->setString(kd::Accessibility::kContrastKey, r.contrast);
        kd::Engine e(std::move(store));
        kd::Accessibility& a = kd::Accessibility::of(e);
        a.setSystemPrefersReducedMotion(r.system);
        EXPECT_FLOAT_EQ(a.speedFactor(), r.factor);
        EXPECT_EQ(a.reducedMotion(), r.reduced);
        EXPECT_FLOAT_EQ(a.interfaceScale(), r.scale);
        EXPECT_FLOAT_EQ(kd::Accessibility::interfaceScaleOf(e), r.scale);
        EXPECT_EQ(a.highContrast(), r.high);
    }

    // A choice is stored at once and read back by the next run's engine; the player's own choice
    // of motion then wins over the system's.
    kd::Engine first;
    kd::Accessibility& a = kd::Accessibility::of(first);
    a.setSpeed(kd::GameSpeed::Slower);
    // False is also what an untouched setting gives, but it still has to be stored as a choice;
    // otherwise the next run would follow the system and turn reduced motion on.
    a.setReducedMotion(false);
    a.setLargeText(true);
    a.setHighContrast(true);
    auto copy = std::make_unique<kd::MemoryStore>();
    // std::get throws if an entry holds anything but a string, so this also checks that every
    // setting is kept as text.
    for (const kd::StoredValue& v : first.store().entries())
        copy->setString(v.key, std::get<std::string>(v.value));
    kd::Engine next(std::move(copy));
    kd::Accessibility& b = kd::Accessibility::of(next);
    b.setSystemPrefersReducedMotion(true);
    EXPECT_EQ(b.speed(), kd::GameSpeed::Slower);
    EXPECT_FALSE(b.reducedMotion());
    EXPECT_TRUE(b.largeText());
    EXPECT_TRUE(b.highContrast());
}

TEST(AccessibilitySettings, TheCardsButtonsStepThroughTheChoicesAndStoreEach) {
    kd::Engine e;
    kd::content::Accesspage& page = e.createObject("Accesspage").attach<kd::content::Accesspage>();
    kd::Accessibility& a = kd::Accessibility::of(e);
    // The speeds go round in a ring from the default, Normal, so the third press comes back to it.
    const char* speeds[] = {"Slow", "Slower", "Normal"};
    for (const char* s : speeds) {
        ASSERT_TRUE(page.receive("Nextspeed"));
        EXPECT_EQ(e.store().getString(kd::Accessibility::kSpeedKey, ""), s);
    }
    // Reduced motion starts from the system's wish and becomes the player's own choice.
    a.setSystemPrefersReducedMotion(true);
    ASSERT_TRUE(page.receive("Switchmotion"));
    EXPECT_FALSE(a.reducedMotion());
    EXPECT_EQ(e.store().getString(kd::Accessibility::kMotionKey, ""), "Off");
    ASSERT_TRUE(page.receive("Switchtext"));
    EXPECT_EQ(e.store().getString(kd::Accessibility::kTextKey, ""), "Large");
    ASSERT_TRUE(page.receive("Switchcontrast"));
    EXPECT_EQ(e.store().getString(kd::Accessibility::kContrastKey, ""), "On");
}

TEST(AccessibilitySettings, TheKeysCardWaitsForTheNextKeyAndBindsIt) {
    kd::Engine e;
    kd::content::Controlspage& page = e.createObject("Controlspage").attach<kd::content::Controlspage>();
    kd::InputBindings& b = kd::InputBindings::of(e);
    ASSERT_TRUE(page.receive("Keykick"));
    ASSERT_TRUE(b.waiting());
    // A frame without a key must leave both the old binding and the waiting as they are.
    e.step(1.0f / 60.0f);
    EXPECT_EQ(b.key(kd::BoundAction::Kick), "Space") << "nothing named yet";
    // The key is named between frames and taken up by the next step, which also ends the waiting.
    e.input().nameKey("K");
    e.step(1.0f / 60.0f);
    EXPECT_EQ(b.key(kd::BoundAction::Kick), "K");
    EXPECT_FALSE(b.waiting());
    // Pressing the same button twice stops waiting; closing the card does too.
    ASSERT_TRUE(page.receive("Padback"));
    ASSERT_TRUE(page.receive("Padback"));
    EXPECT_FALSE(b.waiting());
    ASSERT_TRUE(page.receive("Keyback"));
    // If closing the card did not end the waiting, the next key pressed elsewhere in the game
    // would be bound without the player knowing.
    page.object().setOn(false);
    EXPECT_FALSE(b.waiting());
    ASSERT_TRUE(page.receive("Defaults"));
    EXPECT_EQ(b.key(kd::BoundAction::Kick), "Space");
    // Captions are for display only; the binding keeps the key's own name, as "Space" above shows.
    EXPECT_EQ(kd::content::Controlspage::caption("Return"), "ENTER");
    EXPECT_EQ(kd::content::Controlspage::caption("a"), "A");
}
