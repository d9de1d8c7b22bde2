#pragma once
// Shared by the sound, crowd and effect scene tests: an engine with the null mixer, tweens and
// animation, the store bound for the switches, the game's templates registered; a fighter that is
// nothing but its type and build; and clips of exact lengths.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Install.h"
#include "content/sound/SoundClips.h"
#include "content/sound/SoundTemplates.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

namespace soundtest {

inline constexpr float kDt = 0.02f;

// A fighter reduced to what the sound rules read: its type and build.
class Voicefighter : public kd::ComponentOf<Voicefighter, Basescript> {
public:
    void OnDeadmethod() override {}
    void CheckDistancebetweenopponent() override {}
    void Stopplayermovement() override {}
    void CheckHitanim() override {}
    void EnablePowerattack() override {}
    void EnablePowerdefense() override {}
};

inline kd::AudioClipPtr timedClip(std::string name, float seconds) {
    auto c = std::make_shared<kd::AudioClip>();
    c->name = std::move(name);
    c->lengthSeconds = seconds;
    return c;
}

inline std::vector<kd::AudioClipPtr> timedClips(const std::string& stem, int n, float seconds) {
    std::vector<kd::AudioClipPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(timedClip(stem + std::to_string(i), seconds));
    return out;
}

// Index of `clip` in `clips`, -1 when it is not one of them.
inline int indexIn(const std::vector<kd::AudioClipPtr>& clips, const kd::AudioClipPtr& clip) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == clip) return static_cast<int>(i);
    return -1;
}

struct SoundScene : ::testing::Test {
    std::unique_ptr<kd::Engine> engine = std::make_unique<kd::Engine>();
    kd::NullMixer* mixer = nullptr;
    kd::Tweens* tweens = nullptr;

    void SetUp() override {
        mixer = &engine->addSubsystem<kd::NullMixer>(*engine);
        tweens = &engine->addSubsystem<kd::Tweens>();
        engine->addSubsystem<kd::AnimationSystem>(*engine);
        Gamemanager::Stopchecking = false;
        Gamemanager::Inputrestricted = false;
        // The clips of the source tree, for this engine (install() would set them with the rest).
        kd::content::setSoundFolder(
            kd::content::ContentFolders::under(kd::content::sourceContentRoot()).sounds);
        kd::content::registerSoundTemplates(*engine);
    }
    void TearDown() override {
        Gamemanager::Stopchecking = false;
        Gamemanager::Inputrestricted = false;
        engine.reset();
    }

    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->step(dt);
    }
    // Steps until `seconds` more of scaled game time have passed (frame steps are floats, so their
    // sum is allowed the scheduler's own tolerance).
    void seconds(double s, float dt = kDt) {
        const double until = engine->clock().timePrecise() + s - 1e-6;
        while (engine->clock().timePrecise() < until) engine->step(dt);
    }
};

}  // namespace soundtest
