// The audio model: sources and their playing state under the null mixer (real time, loops, stops,
// restarts, mute that keeps playing, hidden and destroyed sources), stereo gains, WAV and Ogg files and
// the clip library's refusal of names that would leave its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/StereoGain.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

constexpr float kDt = 0.02f;

kd::AudioClipPtr timedClip(float seconds) {
    auto c = std::make_shared<kd::AudioClip>();
    c->lengthSeconds = seconds;
    return c;
}

struct MixerFixture : ::testing::Test {
    kd::Engine engine;
    kd::NullMixer& mixer = engine.addSubsystem<kd::NullMixer>(engine);

    kd::AudioSource& source(float clipSeconds, const char* name = "Source") {
        return engine.createObject(name).addComponent<kd::AudioSource>(timedClip(clipSeconds));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

TEST_F(MixerFixture, PlaysForItsClipLengthInRealTimeEvenInSlowMotion) {
    kd::AudioSource& s = source(0.5f);
    EXPECT_FALSE(s.isPlaying());
    engine.clock().setTimeScale(0.25f);  // slow motion does not stretch a sound
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "playing from the call on";
    frames(24);  // 0.48 s of real time
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.48f, 1e-4f);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(MixerFixture, LoopWrapsStopEndsAndPlayRestartsFromTheTop) {
    kd::AudioSource& s = source(0.3f);
    s.loop = true;
    s.play();
    frames(20);  // 0.4 s: once round and 0.1 s into the second pass
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    kd::AudioSource& silent = engine.createObject("Noclip").addComponent<kd::AudioSource>();
    silent.play();
    EXPECT_FALSE(silent.isPlaying()) << "nothing to play";
}

TEST_F(MixerFixture, MutedSourceKeepsPlayingAndUnmutesMidSound) {
    kd::AudioSource& s = source(1.0f);
    s.mute = true;
    s.play();
    frames(10);
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(mixer.voices()[0].gain.loudest(), 0.0f);
    s.mute = false;
    frames(1);
    EXPECT_NEAR(s.time(), 0.22f, 1e-4f) << "the same sound goes on, now heard";
    EXPECT_FLOAT_EQ(mixer.voices()[0].gain.loudest(), 1.0f);
}

TEST_F(MixerFixture, MixerSeesEachRestartOnceEvenWithinOneFrame) {
    kd::AudioSource& s = source(1.0f);
    s.play();
    frames(1);
    EXPECT_TRUE(mixer.voices()[0].restarted);
    frames(1);
    EXPECT_FALSE(mixer.voices()[0].restarted);
    s.play();
    s.play();
    frames(1);
    EXPECT_TRUE(mixer.voices()[0].restarted);
}

TEST_F(MixerFixture, HiddenSourcesStopAndDestroyedOnesLeaveTheMix) {
    kd::AudioSource& a = source(1.0f, "A");
    kd::AudioSource& b = source(1.0f, "B");
    a.play();
    b.play();
    frames(1);
    EXPECT_EQ(mixer.voices().size(), 2u);
    a.object().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    engine.destroy(b.object());
    frames(2);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(MixerFixture, ASecondMixerStaysIdleSoSoundsKeepTheirLength) {
    kd::log::Capture log;
    auto& second = engine.addSubsystem<kd::NullMixer>(engine);
    kd::AudioSource& s = source(0.5f);
    s.play();
    frames(10);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f) << "moved on once per frame, not twice";
    EXPECT_TRUE(second.voices().empty());
    EXPECT_EQ(log.count("A second audio mixer was added; only the first one runs."), 1u);
}

TEST(AudioStereoGain, VolumeMuteBlendAndPlacement) {
    kd::Engine engine;
    kd::AudioSource& s = engine.createObject("S").addComponent<kd::AudioSource>();
    s.volume = 0.5f;
    s.maxDistance = 21.0f;
    const kd::ListenerPose ears{{0, 0, 0}, {1, 0, 0}};
    struct Case {
        float blend;
        glm::vec3 at;
        bool listener;
        float left, right;
    };
    const Case cases[] = {
        {0.0f, {30, 0, 0}, true, 0.5f, 0.5f},    // plain stereo ignores distance
        {1.0f, {30, 0, 0}, false, 0.5f, 0.5f},   // no listener: plain stereo
        {1.0f, {0, 0, 0.5f}, true, 0.5f, 0.5f},  // in front, close: centred, full
        {1.0f, {0, 0, 11}, true, 0.25f, 0.25f},  // half way to silence
        {1.0f, {30, 0, 0}, true, 0.0f, 0.0f},    // beyond reach
        {1.0f, {5, 0, 0}, true, 0.0f, 0.4f},     // hard right, fading
        {0.5f, {30, 0, 0}, true, 0.25f, 0.25f},  // half placed, half plain
    };
    for (const Case& c : cases) {
        s.spatialBlend = c.blend;
        const auto g = kd::stereoGain(s, c.at, c.listener ? &ears : nullptr);
        EXPECT_NEAR(g.left, c.left, 1e-3f) << c.blend << " at x " << c.at.x << " z " << c.at.z;
        EXPECT_NEAR(g.right, c.right, 1e-3f) << c.blend << " at x " << c.at.x << " z " << c.at.z;
    }
    s.mute = true;
    EXPECT_FLOAT_EQ(kd::stereoGain(s, {0, 0, 0}, nullptr).loudest(), 0.0f);
}

TEST_F(MixerFixture, ListenerOnTheSceneCarriesPlacementIntoTheMix) {
    kd::SceneObject& cam = engine.createObject("Camera");
    cam.addComponent<kd::AudioListener>();
    kd::AudioSource& s = source(1.0f);
    s.spatialBlend = 1.0f;
    s.object().transform().setPosition({-3, 0, 0});
    s.play();
    frames(1);
    const auto g = mixer.voices()[0].gain;
    EXPECT_GT(g.left, 0.5f);
    EXPECT_FLOAT_EQ(g.right, 0.0f);
}

TEST(AudioWav, RoundTripAndStereoMixesDown) {
    kd::AudioClip clip;
    clip.sampleRate = 22050;
    for (int i = 0; i < 1000; ++i)
        clip.samples.push_back(static_cast<std::int16_t>((i * 37) % 65536 - 32768));
    auto back = kd::parseWav(kd::encodeWav(clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_NEAR(back->length(), 1000.0f / 22050.0f, 1e-6f);

    // A stereo file: left 1000, right 3000 -> mono 2000.
    auto bytes = kd::encodeWav(kd::AudioClip{"", 8000, {1000, 3000, -2000, -4000}, 0.0f});
    bytes[22] = 2;                   // channels
    bytes[32] = 4;                   // block align
    std::uint32_t rate2 = 8000 * 4;  // byte rate
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<unsigned char>(rate2 >> (8 * i));
    auto stereo = kd::parseWav(bytes);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{2000, -3000}));
}

TEST(AudioWav, DamagedFilesAreRefusedNotOverread) {
    const auto good = kd::encodeWav(kd::AudioClip{"", 22050, std::vector<std::int16_t>(100, 5), 0.0f});
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"data size past the end", [](auto& b) { b[40] = 0xff, b[41] = 0xff, b[42] = 0xff, b[43] = 0x7f; }},
        {"truncated inside data", [](auto& b) { b.resize(60); }},
        {"8-bit samples", [](auto& b) { b[34] = 8; }},
        {"compressed", [](auto& b) { b[20] = 2; }},
        {"six channels", [](auto& b) { b[22] = 6; }},
        {"no data chunk", [](auto& b) { b.resize(36); }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(kd::parseWav(bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(AudioClipLibrary, LoadsOnceAndRefusesNamesThatLeaveTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "kd_audio_library_test";
    std::filesystem::create_directories(dir / "inner");
    ASSERT_TRUE(kd::writeWav(dir / "inner" / "beep.wav", kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f}));
    ASSERT_TRUE(kd::writeWav(dir / "outside.wav", kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f}));

    kd::ClipLibrary lib(dir / "inner");
    auto a = lib.get("beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "beep");
    EXPECT_EQ(lib.get("beep"), a) << "shared, not read again";

    kd::log::Capture log;
    EXPECT_FALSE(lib.get("../outside"));
    EXPECT_FALSE(lib.get("/etc/passwd"));
    EXPECT_FALSE(lib.get(""));
    EXPECT_FALSE(lib.get("missing"));
    EXPECT_EQ(log.lines().size(), 4u);
    for (const auto& l : log.lines()) EXPECT_TRUE(l.isError);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The loudness of each 10 ms of a clip: what a lossy encoding keeps (it may move the waveform of a
// noisy sound, like a clap, a long way from the original's).
std::vector<double> loudness(const std::vector<std::int16_t>& s, std::size_t window) {
    std::vector<double> out;
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
        out.push_back(std::sqrt(sum / double(window)));
    }
    return out;
}

// The sounds as they ship (Ogg Vorbis made from the WAVs at build time) read back as the same
// clips: same rate, the same number of samples (a loop that grew or lost its encoder's padding
// would click or drift), and the same sound within what a lossy encoding changes.
TEST(AudioOgg, TheShippedSoundsReadBackAsTheirWavs) {
#ifndef KD_SHIPPED_SOUNDS_DIR
    GTEST_SKIP() << "oggenc was not found when the build was configured";
#else
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(KD_CONTENT_DIR "/sounds")) {
        if (e.path().extension() != ".wav") continue;
        SCOPED_TRACE(e.path().filename().string());
        const auto wav = kd::readWav(e.path());
        std::string why;
        const auto ogg = kd::readOgg(
            std::filesystem::path(KD_SHIPPED_SOUNDS_DIR) / (e.path().stem().string() + ".ogg"), &why);
        ASSERT_TRUE(wav);
        ASSERT_TRUE(ogg) << why;
        EXPECT_EQ(ogg->name, e.path().stem().string());
        EXPECT_EQ(ogg->sampleRate, wav->sampleRate);
        EXPECT_EQ(ogg->samples.size(), wav->samples.size());
        const auto want = loudness(wav->samples, std::size_t(wav->sampleRate / 100));
        const auto got = loudness(ogg->samples, std::size_t(wav->sampleRate / 100));
        ASSERT_EQ(got.size(), want.size());
        double off = 0.0, total = 0.0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            off += std::abs(got[i] - want[i]);
            total += want[i];
        }
        EXPECT_LT(off, 0.2 * total + 1.0) << "the loudness over time differs";
        ++seen;
    }
    EXPECT_GT(seen, 0);
#endif
}

TEST(AudioOgg, WhatIsNotAVorbisStreamIsRefusedWithAReason) {
    std::vector<unsigned char> good;
#ifdef KD_SHIPPED_SOUNDS_DIR
    {
        std::ifstream in(KD_SHIPPED_SOUNDS_DIR "/button_click.ogg", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
#endif
    std::vector<unsigned char> garbage = {'O', 'g', 'g', 'S'};
    garbage.resize(4000, 0x5a);
    std::vector<unsigned char> headersOnly(good.begin(),
                                           good.begin() + std::min<std::size_t>(good.size(), 60));
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"a WAV", kd::encodeWav(kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f})},
        {"an Ogg page of noise", garbage},
        {"cut inside its headers", headersOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(kd::parseOgg(c.bytes, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(AudioClipLibrary, TakesTheOggWhereThereIsOneAndTheWavOtherwise) {
#ifndef KD_SHIPPED_SOUNDS_DIR
    GTEST_SKIP() << "oggenc was not found when the build was configured";
#else
    const auto dir = std::filesystem::temp_directory_path() / "kd_audio_library_ogg_test";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(KD_SHIPPED_SOUNDS_DIR "/button_click.ogg", dir / "click.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    // A WAV of the same name that differs: the Ogg must win.
    ASSERT_TRUE(kd::writeWav(dir / "click.wav", kd::AudioClip{"", 8000, {1, 2, 3}, 0.0f}));
    ASSERT_TRUE(kd::writeWav(dir / "beep.wav", kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f}));
    kd::ClipLibrary lib(dir);
    const auto click = lib.get("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->sampleRate, 22050);
    EXPECT_GT(click->samples.size(), 3u);
    const auto beep = lib.get("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->samples.size(), 3u);
    std::filesystem::remove_all(dir);
#endif
}

}  // namespace
