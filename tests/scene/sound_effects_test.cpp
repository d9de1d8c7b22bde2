// The effect pool with the real hit effect and power object: ten copies and then none, reuse of the
// first inactive copy, effects that end by themselves and put their copy away at the next 0.5 s
// check of scaled time; and the particle burst underneath.
#include "tests/scene/sound_test_support.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "content/effects/Effects.h"
#include "engine/effects/EffectAutoDisable.h"
#include "engine/effects/ParticleBurst.h"
#include "game/match/Poolmanager.h"

namespace soundtest {
namespace {

struct Effects : SoundScene {
    Poolmanager* pool = nullptr;
    void makePool() {
        pool = &kd::content::buildEffectPool(*engine);
        frames(1);
    }
    // An effect can hold several bursts and counts as playing until the last of them has ended.
    static bool playing(const kd::SceneObject& effect) {
        std::vector<kd::ParticleBurst*> bursts;
        effect.findAllInChildren(bursts);
        for (auto* b : bursts)
            if (b->isPlaying()) return true;
        return false;
    }
    static int visibleParticles(const kd::SceneObject& effect) {
        std::vector<kd::MeshDrawer*> r;
        effect.findAllInChildren(r);
        int n = 0;
        // `visible` adds 0 or 1, so the sum is the number of drawers now shown.
        for (auto* m : r) n += m->visible;
        return n;
    }
};

TEST_F(Effects, ElevenRequestsWithNoneFinishedGiveTenCopiesThenNone) {
    makePool();
    EXPECT_EQ(Poolmanager::Obj.get(), pool);
    std::vector<kd::SceneObject*> got;
    // No frame runs between the requests, so no copy can end and be put away. The eleventh finds
    // all ten in use and gets null, which callers must expect.
    for (int i = 0; i < 11; ++i) got.push_back(pool->GetPoolobject(0));
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(got[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(got[static_cast<std::size_t>(i)]->activeInTree());
        EXPECT_EQ(got[static_cast<std::size_t>(i)]->parent(), nullptr) << "at the top of the scene";
        EXPECT_TRUE(playing(*got[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(got[10], nullptr);
    EXPECT_EQ(pool->Allpoolobjects[0].Objectpool.size(), 10u);
    // A copy handed out twice would make the set smaller than ten.
    std::set<kd::SceneObject*> distinct(got.begin(), got.begin() + 10);
    EXPECT_EQ(distinct.size(), 10u);
    EXPECT_TRUE(pool->GetPoolobject(1)) << "the power entry is its own";
}

TEST_F(Effects, AFullEntryReusesTheFirstInactiveCopy) {
    makePool();
    for (int i = 0; i < 10; ++i) pool->GetPoolobject(0);
    auto& copies = pool->Allpoolobjects[0].Objectpool;
    // Copy 7 is put away before copy 3, yet 3 must be handed out first: the search goes by place
    // in the list, not by how long a copy has been idle.
    copies[7]->setOn(false);
    copies[3]->setOn(false);
    kd::SceneObject* again = pool->GetPoolobject(0);
    EXPECT_EQ(again, copies[3].get());
    EXPECT_TRUE(again->activeInTree());
    EXPECT_TRUE(playing(*again)) << "shown again, it plays again";
    EXPECT_EQ(pool->GetPoolobject(0), copies[7].get());
    EXPECT_EQ(pool->GetPoolobject(0), nullptr);
    EXPECT_EQ(copies.size(), 10u) << "never more than ten";
}

TEST_F(Effects, EffectsEndByThemselvesAndPutTheirCopyAwayAtTheNextHalfSecondCheck) {
    makePool();
    for (int entry : {0, 1}) {
        for (float scale : {1.0f, 0.5f}) {
            engine->clock().setGameSpeed(scale);
            // First round ten new copies; second round the same ten, put away and handed out again.
            std::vector<kd::SceneObject*> copies;
            // Taking all ten fills the entry, so the second round can only reuse copies, and the
            // check after the rounds can expect the first one back.
            for (int i = 0; i < 10; ++i) copies.push_back(pool->GetPoolobject(entry));
            kd::SceneObject* fx = copies[0];
            ASSERT_TRUE(fx);
            fx->transform().setPosition({1.0f, 3.0f, 0.5f});
            // Game time follows the game speed and real time does not. Both starts are kept so
            // that the two can be compared at the end.
            const double t0 = engine->clock().timePrecise();
            const float r0 = engine->clock().realTime();
            // Below zero means not seen yet. The loop also gives up after 5 s of game time, and a
            // copy never put away then fails the checks below.
            double ended = -1.0, putAway = -1.0;
            frames(1);
            EXPECT_GT(visibleParticles(*fx), 0) << "something shows at once";
            while (putAway < 0.0 && engine->clock().timePrecise() - t0 < 5.0) {
                frames(1);
                const double t = engine->clock().timePrecise() - t0;
                // The end is noted before the copy is looked at, so when both happen in one frame
                // the times are equal and `putAway >= ended` still holds.
                if (ended < 0.0 && !playing(*fx)) ended = t;
                if (!fx->isOn()) putAway = t;
            }
            ASSERT_GT(ended, 0.3) << entry;
            EXPECT_LT(ended, 1.25) << entry << " short bursts";
            // Put away by a check (every 0.5 s from the enable), the first one that saw it ended.
            const double frame = kDt * scale + 1e-4;
            // This is the distance to the nearest multiple of 0.5 s. For 1.01, round(2.02) is 2,
            // which leaves 0.01. It must be less than one frame, as a check can only run on the
            // first frame at or after its time.
            const double sinceCheck = putAway - std::round(putAway / 0.5) * 0.5;
            EXPECT_TRUE(sinceCheck > -1e-4 && sinceCheck < frame)
                << entry << " at scale " << scale << ": " << putAway;
            EXPECT_GE(putAway, ended) << entry;
            // An effect that ends just after a check waits nearly the whole 0.5 s: one ending at
            // 0.8 s goes at 1.0 s, one ending at 0.51 s also at 1.0 s.
            EXPECT_LE(putAway - ended, 0.5 + frame) << entry;
            // At half speed, 1.0 s of game time takes 2.0 s of real time.
            EXPECT_NEAR(engine->clock().realTime() - r0, putAway / scale, 0.03)
                << "checks run in scaled time";
            EXPECT_EQ(visibleParticles(*fx), 0);
            // Put every other copy away too, for the next round.
            frames(static_cast<int>(3.0f / (kDt * scale)));
            for (auto* c : copies) EXPECT_FALSE(c && c->isOn());
        }
        // The entry is full and all are put away: the next request is the first copy, playing again.
        kd::SceneObject* first = pool->Allpoolobjects[static_cast<std::size_t>(entry)].Objectpool[0].get();
        EXPECT_EQ(pool->GetPoolobject(entry), first);
        EXPECT_TRUE(playing(*first));
        first->setOn(false);
    }
    engine->clock().setGameSpeed(1.0f);
}

TEST_F(Effects, HitEffectBurstsFromWhereItIsPlacedAndDustStaysOnTheFloor) {
    makePool();
    kd::SceneObject* fx = pool->GetPoolobject(0);
    const glm::vec3 at{2.0f, 3.5f, -1.0f};
    // The position is set after the copy has started playing, as the pool hands it out already
    // running. The particles must still come out around this point.
    fx->transform().setPosition(at);
    frames(5);
    kd::SceneObject* sparks = fx->findChild("Sparks");
    kd::SceneObject* dust = fx->findChild("Dust");
    ASSERT_TRUE(sparks && dust);
    // The starting values are beyond what is expected, so the first spark replaces both.
    float nearest = 1e9f, farthest = 0.0f;
    for (auto* p : sparks->children()) {
        const float d = glm::length(p->transform().position() - at);
        nearest = std::min(nearest, d), farthest = std::max(farthest, d);
    }
    EXPECT_GT(nearest, 0.2f) << "sparks fly out";
    EXPECT_LT(farthest, 1.5f) << "around the point of impact";
    // The effect stands at a height of 3.5, but the dust stays near the floor and takes over only
    // the place across it.
    EXPECT_NEAR(dust->transform().position().y, 0.15f, 1e-4f);
    EXPECT_NEAR(dust->transform().position().x, at.x, 1e-4f);
}

TEST_F(Effects, BurstTimingDelayStopAndCopiesFadeApart) {
    kd::SceneObject& fx = engine->createObject("Fx");
    kd::ParticleSettings s;
    s.count = 5;
    s.delay = 0.1f;
    s.lifetimeMin = s.lifetimeMax = 0.3f;
    s.startAlpha = 1.0f;
    s.endAlpha = 0.0f;
    // The burst runs from the moment it is added, with no call to play(). Its times add up: 0.05 s
    // is inside the 0.1 s delay, 0.15 s is inside the life, and 0.43 s is past the end at 0.1 +
    // 0.3 = 0.4 s.
    auto& burst = kd::ParticleBurst::add(fx, "Puff", s);
    burst.advance(0.05f);
    EXPECT_EQ(visibleParticles(fx), 0) << "still in its delay";
    burst.advance(0.1f);
    EXPECT_EQ(visibleParticles(fx), 5);
    burst.advance(0.28f);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_EQ(visibleParticles(fx), 0) << "each particle hides at the end of its life";

    // A copy fades with its own materials.
    kd::SceneObject& copy = engine->spawn(fx);
    auto* copyBurst = copy.findChild("Puff")->findComponent<kd::ParticleBurst>();
    copyBurst->play();
    // Less the delay, 0.15 s of the 0.3 s life has passed, so the alpha is half way from 1 to 0.
    copyBurst->advance(0.25f);  // half way through its life
    auto alphaOf = [](kd::SceneObject& root) {
        std::vector<kd::MeshDrawer*> r;
        root.findAllInChildren(r);
        return r.front()->firstMaterial()->color.a;
    };
    EXPECT_NEAR(alphaOf(copy), 0.5f, 0.02f);
    burst.play();
    // Only 0.01 s of life has passed here, which gives an alpha of about 0.97, whatever the copy
    // has faded to.
    burst.advance(0.11f);
    EXPECT_GT(alphaOf(fx), 0.9f) << "the original is not dragged along";
    // Stopping in mid-life must hide the particles at once, without another advance.
    burst.stop();
    EXPECT_EQ(visibleParticles(fx), 0);
}

}  // namespace
}  // namespace soundtest
