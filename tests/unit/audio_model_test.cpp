// The audio model: sources and their playing state under the null mixer (real time, loops, stops,
// restarts, mute that keeps playing, hidden and destroyed sources), stereo gains, WAV and Ogg files
// and the clip library's refusal of names that would leave its folder; pitch, fades, ducks, loops
// carried across a scene change, and the loudness and small-speaker measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipAnalysis.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/StereoGain.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

// Exercises sound without a device: sources are stepped by hand in 0.02 s frames under a null
// mixer, so an expected play position is a frame count times that step. Calls such as play() and
// stop() show on the source at once, while the mixer's voices describe the last step, so the tests
// advance a frame before reading them. The remaining tests hand synthesized samples, source
// settings or file bytes straight to the analysis, gain and decoding functions, or let the clip
// library read from a temporary folder. What needs the built Ogg files depends on
// KD_SHIPPED_SOUNDS_DIR being defined.
constexpr float kDt = 0.02f;

// The clip carries a length and no samples, which is enough here because the null mixer only moves
// the play position on.
kd::AudioClipPtr timedClip(float seconds) {
    auto c = std::make_shared<kd::AudioClip>();
    c->lengthSeconds = seconds;
    return c;
}

struct MixerFixture : ::testing::Test {
    kd::Engine engine;
    // Initialised from engine, so engine has to stay declared above it.
    kd::NullMixer& mixer = engine.addSubsystem<kd::NullMixer>(engine);

    kd::AudioSource& source(float clipSeconds, const char* name = "Source") {
        return engine.createObject(name).attach<kd::AudioSource>(timedClip(clipSeconds));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

TEST_F(MixerFixture, PlaysForItsClipLengthInRealTimeEvenInSlowMotion) {
    kd::AudioSource& s = source(0.5f);
    EXPECT_FALSE(s.isPlaying());
    engine.clock().setGameSpeed(0.25f);  // slow motion does not stretch a sound
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "playing from the call on";
    // Had the source followed game time, 24 frames at quarter speed would have moved it only 0.12
    // s.
    frames(24);  // 0.48 s of real time
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.48f, 1e-4f);
    // The 25th frame brings the total to the clip's 0.5 s. Reaching the length ends the sound and
    // puts time() back to 0.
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
    // play() on a source that is already playing starts it over instead of being ignored.
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // One more step, to show that the mixer does not bring a stopped loop back.
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    kd::AudioSource& silent = engine.createObject("Noclip").attach<kd::AudioSource>();
    silent.play();
    EXPECT_FALSE(silent.isPlaying()) << "nothing to play";
}

TEST_F(MixerFixture, MutedSourceKeepsPlayingAndUnmutesMidSound) {
    kd::AudioSource& s = source(1.0f);
    s.mute = true;
    s.play();
    frames(10);
    // A muted source keeps its voice, at zero gain. That lets its position move on, so unmuting
    // after 10 frames is heard from the middle of the sound and not from the top.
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
    // Both calls land before the next step, so the mixer reports them as a single restart. The
    // flag describes one frame only: it was already false again on the second frame above.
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
    // Switching the object off stops the source at once, before any step, unlike the voice list,
    // which is read after the next frames.
    a.object().setOn(false);
    EXPECT_FALSE(a.isPlaying());
    engine.destroy(b.object());
    frames(2);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(MixerFixture, ASecondMixerStaysIdleSoSoundsKeepTheirLength) {
    // Capturing starts before the second mixer is added, so the message is caught whether it is
    // logged on adding or on the first step.
    kd::log::Capture log;
    auto& second = engine.addSubsystem<kd::NullMixer>(engine);
    kd::AudioSource& s = source(0.5f);
    s.play();
    frames(10);
    // Ten frames make 0.2 s; if both mixers moved the source on, it would read 0.4 s.
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f) << "moved on once per frame, not twice";
    EXPECT_TRUE(second.voices().empty());
    EXPECT_EQ(log.count("A second audio mixer was added; only the first one runs."), 1u);
}

TEST_F(MixerFixture, PitchFadeAndDuckShapeASoundInRealTime) {
    // A higher pitch plays faster and so ends sooner; a lower one lasts longer.
    kd::AudioSource& fast = source(0.5f, "Fast");
    kd::AudioSource& slow = source(0.5f, "Slow");
    fast.pitch = 1.25f;
    slow.pitch = 0.8f;
    fast.play();
    slow.play();
    // The position is real time times pitch: 0.38 s at 1.25 is 0.475 s of clip, and the 20th frame
    // makes it 0.4 * 1.25 = 0.5 s, the end.
    frames(19);  // 0.38 s
    EXPECT_NEAR(fast.time(), 0.475f, 1e-3f);
    frames(1);
    EXPECT_FALSE(fast.isPlaying()) << "0.5 s of clip in 0.4 s";
    // Now 31 frames in all: 0.62 s at pitch 0.8 is 0.496 s of clip, just short of the end. The
    // 32nd frame gives 0.512 s and ends it.
    frames(11);
    EXPECT_TRUE(slow.isPlaying());
    frames(1);
    EXPECT_FALSE(slow.isPlaying()) << "0.5 s of clip in 0.625 s";

    // A fade runs on real time down to silence, then stops; the next play is heard in full.
    kd::AudioSource& music = source(10.0f, "Music");
    music.loop = true;
    music.play();
    engine.clock().setGameSpeed(0.25f);
    music.fadeOut(0.5f);
    // A 0.5 s fade loses 0.04 per frame, so twelve frames leave 1 - 0.24 / 0.5 = 0.52, even though
    // the game runs at quarter speed.
    frames(12);  // 0.24 s
    EXPECT_NEAR(music.fadeGain(), 0.52f, 1e-3f);
    // The window takes in both 0.56, the fade as the twelfth frame began, and 0.52, the fade as it
    // ended. The music is the last voice because the two earlier sources have finished.
    EXPECT_NEAR(mixer.voices().back().gain.loudest(), 0.54f, 0.021f)
        << "the mix hears the fade (as the frame began)";
    music.fadeOut(2.0f);
    EXPECT_NEAR(music.fadeGain(), 0.52f, 1e-3f) << "a slower fade asked for later does not slow it";
    const auto stops = music.stopCount();
    // From 0.52 the first fade needs another 0.26 s, or 13 frames, so 14 take it past silence. Had
    // the 2 s fade replaced it, the music would still be playing here.
    frames(14);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.stopCount(), stops + 1) << "a device halts it";
    music.play();
    EXPECT_FLOAT_EQ(music.fadeGain(), 1.0f);
    kd::AudioSource& idle = source(1.0f, "Idle");
    idle.fadeOut(1.0f);
    EXPECT_FALSE(idle.fading()) << "nothing to fade";

    // A duck pulls the bus down within a few frames, holds, and lets it back up.
    mixer.duck(kd::AudioBus::Music, 0.5f, 0.1f, 0.2f);
    frames(2);
    EXPECT_FLOAT_EQ(mixer.duckGain(kd::AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(mixer.duckGain(kd::AudioBus::Effects), 1.0f) << "other buses untouched";
    mixer.duck(kd::AudioBus::Music, 0.8f, 0.3f, 0.2f);  // a lighter one during it keeps the depth
    // Counting from the first duck, 0.04 s have passed, so the second one holds until 0.34 s and
    // releases until 0.54 s. The three readings below fall at 0.24 s (held), 0.44 s (rising) and
    // 0.64 s (fully back). The first duck alone would have begun to rise at 0.1 s.
    frames(10);
    EXPECT_FLOAT_EQ(mixer.duckGain(kd::AudioBus::Music), 0.5f) << "held to the later end";
    frames(10);
    EXPECT_GT(mixer.duckGain(kd::AudioBus::Music), 0.5f);
    frames(10);
    EXPECT_FLOAT_EQ(mixer.duckGain(kd::AudioBus::Music), 1.0f);
}

TEST(AudioCarryOver, APieceGoesOnWhereItWasAcrossScenesAndAfterAStop) {
    kd::Engine engine;
    auto& mixer = engine.addSubsystem<kd::NullMixer>(engine);
    // The two clips have the same length and no name, so only the clip object itself tells one
    // piece from the other.
    const auto piece = timedClip(8.0f), other = timedClip(8.0f);
    auto scene = [&](const kd::AudioClipPtr& clip, bool carry) {
        // Captured by value, because the scene builder runs later, in changeSceneNow, when the
        // parameters of the enclosing lambda are gone.
        return [clip, carry](kd::Engine& e) {
            auto& s = e.createObject("Music").attach<kd::AudioSource>(clip);
            s.loop = true;
            s.carryOver = carry;
            s.playOnCreated = true;
        };
    };
    engine.scenes().add("First", scene(piece, true));
    engine.scenes().add("Same", scene(piece, true));
    engine.scenes().add("Again", scene(piece, true));
    engine.scenes().add("Other", scene(other, true));
    engine.scenes().add("Unmarked", scene(other, false));
    // Looked up afresh on each use: every scene builds its own source, so a pointer kept from one
    // scene would not be the one playing in the next.
    auto music = [&] { return engine.findFirstOfType<kd::AudioSource>(); };
    auto play = [&](int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    };
    auto heard = [&] { return mixer.voices().front().gain.loudest(); };
    engine.changeSceneNow("First");
    play(100);  // 2 s in
    float at = music()->time();
    engine.changeSceneNow("Same");
    play(1);
    EXPECT_NEAR(music()->time(), at + kDt, 1e-3f) << "picked up where it was";
    EXPECT_FLOAT_EQ(heard(), 1.0f) << "straight on, at full level";
    at = music()->time();
    engine.changeSceneNow("Other");
    play(1);
    EXPECT_NEAR(music()->time(), kDt, 1e-4f) << "another piece starts from its top";
    play(50);
    // The piece was left at about 2.02 s, and the 51 frames spent in the other scene do not count
    // towards it. It resumes one frame past that point, and the 50 frames that follow are enough
    // for its fade-in to finish.
    engine.changeSceneNow("Again");
    play(1);
    EXPECT_NEAR(music()->time(), at + kDt, 1e-3f) << "the first piece again: on from where it was left";
    EXPECT_LT(heard(), 0.1f) << "coming back in, not at full level mid-bar";
    play(50);
    EXPECT_FLOAT_EQ(music()->fadeGain(), 1.0f);

    // In one scene too: stopped and started again, it resumes, fading in.
    at = music()->time();
    music()->stop();
    play(10);
    music()->play();
    play(1);
    EXPECT_NEAR(music()->time(), at + kDt, 1e-3f);
    EXPECT_LT(music()->fadeGain(), 0.1f);
    play(60);
    // This scene uses the same clip as "Other", which was left about 1.02 s in. A marked source
    // would go on from there, so starting at one frame shows that the unmarked one ignores the
    // remembered place.
    engine.changeSceneNow("Unmarked");
    play(1);
    EXPECT_NEAR(music()->time(), kDt, 1e-4f) << "a source not marked to carry starts afresh";
}

TEST(AudioMeasures, LoudnessAndTheSmallSpeakerFilter) {
    constexpr int kRate = 44100;
    auto sine = [](float hz, float amplitude, float seconds, int channels) {
        std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate) *
                                    static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Samples are interleaved, so the integer division gives all channels of a frame the
            // same time and hence the same value.
            const double t = double(i / static_cast<std::size_t>(channels)) / kRate;
            s[i] = static_cast<std::int16_t>(
                std::lround(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * hz * t)));
        }
        return s;
    };
    // The reference: a 997 Hz sine in both channels reads its level in dB of full scale.
    EXPECT_NEAR(kd::audio::integratedLoudness(sine(997.0f, 0.1f, 3.0f, 2), 2, kRate), -20.0f, 0.2f);
    EXPECT_NEAR(kd::audio::integratedLoudness(sine(997.0f, 0.1f, 3.0f, 1), 1, kRate), -23.0f, 0.2f)
        << "one channel of the two is 3 dB less";
    // Silence between is gated out; silence alone reads the floor.
    auto gapped = sine(997.0f, 0.1f, 3.0f, 2);
    // 6 * kRate values are 3 s of silence in stereo, as long as the tone itself. Averaged in
    // without a gate, they would halve the power and pull the reading down to about -23.
    gapped.insert(gapped.end(), static_cast<std::size_t>(6 * kRate), 0);
    EXPECT_NEAR(kd::audio::integratedLoudness(gapped, 2, kRate), -20.0f, 0.3f);
    EXPECT_FLOAT_EQ(kd::audio::integratedLoudness(std::vector<std::int16_t>(kRate * 2, 0), 2, kRate), -70.0f);
    EXPECT_FLOAT_EQ(kd::audio::integratedLoudness(sine(997.0f, 0.1f, 0.2f, 1), 1, kRate), -70.0f)
        << "shorter than a block";

    // The 400 Hz high-pass keeps what is well above it, takes 12 dB an octave below.
    auto rms = [](const std::vector<std::int16_t>& v) {
        double sum = 0.0;
        // The first quarter is left out so that the filter's settling at the start does not weigh
        // on the level. The divisor below counts only the samples that were summed.
        for (std::size_t i = v.size() / 4; i < v.size(); ++i) sum += double(v[i]) * v[i];
        return std::sqrt(sum / double(v.size() - v.size() / 4));
    };
    struct Case {
        float hz, lostDb, within;
    };
    // lostDb is input over output, so positive means quieter. 3200 Hz lies three octaves above the
    // cutoff and loses nearly nothing, 400 Hz is the cutoff itself with its usual 3 dB, and 100 Hz
    // is two octaves below, about 2 * 12 dB.
    for (const Case c : {Case{3200.0f, 0.0f, 0.2f}, Case{400.0f, 3.0f, 0.2f}, Case{100.0f, 24.1f, 0.5f}}) {
        const auto in = sine(c.hz, 0.5f, 1.0f, 2);
        const auto out = kd::audio::highPassed(in, 2, kRate, 400.0f);
        EXPECT_NEAR(20.0 * std::log10(rms(in) / rms(out)), c.lostDb, c.within) << c.hz << " Hz";
    }
}

TEST(AudioStereoGain, VolumeMuteBlendAndPlacement) {
    kd::Engine engine;
    kd::AudioSource& s = engine.createObject("S").attach<kd::AudioSource>();
    s.volume = 0.5f;
    s.reach = 21.0f;
    // The second vector points to the listener's right, which is why a source at positive x is
    // silent in the left ear.
    const kd::ListenerPose ears{{0, 0, 0}, {1, 0, 0}};
    struct Case {
        float blend;
        glm::vec3 at;
        bool listener;
        float left, right;
    };
    // With volume 0.5 and reach 21 the expected values fit a gain that is full up to distance 1
    // and falls evenly to nothing at 21. At 11 that is 0.5 * 10 / 20 = 0.25, and at 5 it is 0.5 *
    // 16 / 20 = 0.4. The last row mixes half of the plain 0.5 with half of a placed 0.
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
        s.worldShare = c.blend;
        const auto g = kd::stereoGain(s, c.at, c.listener ? &ears : nullptr);
        EXPECT_NEAR(g.left, c.left, 1e-3f) << c.blend << " at x " << c.at.x << " z " << c.at.z;
        EXPECT_NEAR(g.right, c.right, 1e-3f) << c.blend << " at x " << c.at.x << " z " << c.at.z;
    }
    s.mute = true;
    EXPECT_FLOAT_EQ(kd::stereoGain(s, {0, 0, 0}, nullptr).loudest(), 0.0f);
}

TEST_F(MixerFixture, ListenerOnTheSceneCarriesPlacementIntoTheMix) {
    kd::SceneObject& cam = engine.createObject("Camera");
    cam.attach<kd::AudioListener>();
    kd::AudioSource& s = source(1.0f);
    s.worldShare = 1.0f;
    // The camera keeps its starting place and facing, so this puts the source on its left. The
    // left gain gets only a lower bound, since the fall-off over 3 units depends on a reach that
    // is not set here.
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
    // The values climb from -32768 to 999 * 37 - 32768 = 4195, so the round trip covers the lowest
    // 16-bit sample and both signs.
    for (int i = 0; i < 1000; ++i)
        clip.samples.push_back(static_cast<std::int16_t>((i * 37) % 65536 - 32768));
    auto back = kd::parseWav(kd::encodeWav(clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_NEAR(back->length(), 1000.0f / 22050.0f, 1e-6f);

    // A stereo file: left 1000, right 3000 -> mono 2000.
    auto bytes = kd::encodeWav(kd::AudioClip{"", 8000, {1000, 3000, -2000, -4000}, 0.0f});
    // The four mono samples are turned into two stereo frames by patching the header alone. The
    // data bytes and their size stay as they are, and a frame becomes 2 channels * 2 bytes = 4.
    // The second frame, -2000 and -4000, averages to -3000.
    bytes[22] = 2;                   // channels
    bytes[32] = 4;                   // block align
    std::uint32_t rate2 = 8000 * 4;  // byte rate
    // WAV numbers are stored low byte first: 32000 is 0x7D00, so the four bytes become 0x00, 0x7D,
    // 0x00, 0x00.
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
    // The offsets point into the 44-byte header: format at 20, channels at 22, bits per sample at
    // 34, data size at 40. The intact file has 44 + 200 bytes, so cutting it to 60 leaves 16 bytes
    // of samples under a header that promises 200, and cutting it to 36 ends right after the
    // format chunk.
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
        // Each case damages its own copy, so a refusal can only come from that one change.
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
    // This file really exists one level above the library's folder, so refusing "../outside" below
    // cannot be put down to a missing file.
    ASSERT_TRUE(kd::writeWav(dir / "outside.wav", kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f}));

    kd::ClipLibrary lib(dir / "inner");
    auto a = lib.get("beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "beep");
    EXPECT_EQ(lib.get("beep"), a) << "shared, not read again";

    // Capturing starts after the successful loads, so the count below is one error line for each
    // of the four refused names.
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
    // A remainder shorter than the window is dropped. The window must not be 0, or the loop would
    // never move on; the caller passes a hundredth of the sample rate.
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
        // Stops the test here on a mismatch, because the loop below indexes got by the length of
        // want.
        ASSERT_EQ(got.size(), want.size());
        double off = 0.0, total = 0.0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            off += std::abs(got[i] - want[i]);
            total += want[i];
        }
        // The summed differences may reach a fifth of the summed loudness. The extra 1.0 keeps a
        // silent clip from failing on 0 < 0.
        EXPECT_LT(off, 0.2 * total + 1.0) << "the loudness over time differs";
        ++seen;
    }
    // Without this, a folder holding no WAV files would pass with nothing compared.
    EXPECT_GT(seen, 0);
#endif
}

TEST(AudioOgg, WhatIsNotAVorbisStreamIsRefusedWithAReason) {
    // Stays empty when the build has no Ogg files. The shortened copy below is then empty too, and
    // its case merely repeats the first one.
    std::vector<unsigned char> good;
#ifdef KD_SHIPPED_SOUNDS_DIR
    {
        std::ifstream in(KD_SHIPPED_SOUNDS_DIR "/button_click.ogg", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
#endif
    std::vector<unsigned char> garbage = {'O', 'g', 'g', 'S'};
    // The bytes start with the mark of an Ogg page and go on with filler, so the parser has to
    // look beyond the first four bytes to refuse them.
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
    // The folder name differs from the other library test's, so the two do not remove each other's
    // files when run side by side.
    const auto dir = std::filesystem::temp_directory_path() / "kd_audio_library_ogg_test";
    std::filesystem::create_directories(dir);
    // Overwriting lets the test run again when an earlier run stopped before its clean-up, since
    // copy_file otherwise fails on an existing target.
    std::filesystem::copy_file(KD_SHIPPED_SOUNDS_DIR "/button_click.ogg", dir / "click.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    // A WAV of the same name that differs: the Ogg must win.
    ASSERT_TRUE(kd::writeWav(dir / "click.wav", kd::AudioClip{"", 8000, {1, 2, 3}, 0.0f}));
    ASSERT_TRUE(kd::writeWav(dir / "beep.wav", kd::AudioClip{"", 22050, {1, 2, 3}, 0.0f}));
    kd::ClipLibrary lib(dir);
    const auto click = lib.get("click");
    ASSERT_TRUE(click);
    // The WAV beside it has 8000 Hz and three samples, so this rate and a longer clip can only
    // come from the Ogg.
    EXPECT_EQ(click->sampleRate, 22050);
    EXPECT_GT(click->samples.size(), 3u);
    const auto beep = lib.get("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->samples.size(), 3u);
    std::filesystem::remove_all(dir);
#endif
}

}  // namespace
