// The game's sounds, measured since nobody here can listen: each clip the managers use exists, none
// clips, the set is balanced (hits loudest, music under them), and each sounds like what it is —
// hits deeper the lower the kick lands, also through a phone's small speaker, grunts deeper for
// heavier builds and higher for women, whooshes and claps bright and noisy, whooshes peaking just
// before the contact, the click short, loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/Install.h"
#include "content/sound/SoundClips.h"
#include "engine/audio/ClipAnalysis.h"
#include "engine/audio/WavFile.h"

namespace {

using kd::audio::ClipMeasures;

// The clips of the source tree, without installing the rest of the content.
const bool kSourceSounds = [] {
    // Runs while the program's statics are set up, so the folder is in place before a test body
    // asks for its first clip. The bool only gives the call something to initialise.
    kd::content::setSoundFolder(kd::content::ContentFolders::under(kd::content::sourceContentRoot()).sounds);
    return true;
}();

// A missing clip is recorded as a failure under its name, and value-initialised measures come back
// instead of a null dereference, so the caller's loop goes on and reports the other clips too.
ClipMeasures measured(const std::string& name) {
    auto clip = kd::content::soundClip(name);
    EXPECT_TRUE(clip) << name;
    return clip ? kd::audio::measure(*clip) : ClipMeasures{};
}

// Searches between 60 and 500 Hz. A missing clip gives 0, the same value the whoosh test expects
// of noise, so a caller that wants 0 must also check that the clip exists, as measured() does.
float pitchOf(const std::string& name) {
    auto clip = kd::content::soundClip(name);
    return clip ? kd::audio::pitchHz(*clip, 60.0f, 500.0f) : 0.0f;
}

// Takes are numbered from 1: takes("kick", 3) gives kick_1, kick_2 and kick_3.
std::vector<std::string> takes(const std::string& stem, int n) {
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back(stem + "_" + std::to_string(k));
    return out;
}

// Shared by the name list, the balance test and the loop test, so a piece added here is held to
// all three.
const std::vector<std::string> kMusic = {"music_menu", "music_temple", "music_city", "music_beach"};

// Built once, on the first call: 4 pieces of music, 18 single names, 19 kicks and hits, and 18
// voices (2 sexes, 3 builds, 3 takes), 59 in all. The list is written by hand, so a new clip goes
// unmeasured until its name is added.
const std::vector<std::string>& allNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = kMusic;
        for (const char* one : {"crowd_clap_1", "crowd_clap_2", "crowd_clap_ko", "crowd_answer_1",
                                "crowd_answer_2", "crowd_answer_3", "knockout_sting", "jingle_power",
                                "jingle_upgrade", "jingle_level_complete", "jingle_level_fail",
                                "button_click", "fall_1", "fall_2", "dead_1", "dead_2", "move_1", "move_2"})
            n.push_back(one);
        for (const auto& list : {takes("kick", 4), takes("kick_power", 3), takes("hit_high", 4),
                                 takes("hit_mid", 4), takes("hit_low", 4)})
            n.insert(n.end(), list.begin(), list.end());
        for (const char* g : {"male", "female"})
            for (const char* b : {"slim", "normal", "heavy"}) {
                const auto v = takes(std::string("voice_") + g + "_" + b, 3);
                n.insert(n.end(), v.begin(), v.end());
            }
        return n;
    }();
    return names;
}

// The checks are EXPECTs, so one bad clip does not hide the faults of those after it.
TEST(AudioSounds, EveryClipIsThereAudibleAndBelowClipping) {
    for (const auto& name : allNames()) {
        const auto m = measured(name);
        EXPECT_LT(m.peak, 0.9f) << name << " clips or nearly";
        EXPECT_GT(m.activeRms, 0.05f) << name << " is too quiet to hear in a match";
        EXPECT_GT(m.seconds, 0.02f) << name;
    }
}

TEST(AudioSounds, TheSetIsBalanced) {
    // Starts at 1.0 and drops to the lowest of the three first takes. Every later bound hangs on
    // it: were the quietest hit 0.30, music would have to stay under 0.15 and the other sounds
    // under 0.30.
    float quietestHit = 1.0f;
    for (const char* h : {"hit_high_1", "hit_mid_1", "hit_low_1"})
        quietestHit = std::min(quietestHit, measured(h).activeRms);
    for (const auto& piece : kMusic)
        EXPECT_LT(measured(piece).activeRms, quietestHit * 0.5f) << piece << " sits well under the hits";
    for (const char* other : {"kick_1", "voice_male_normal_1", "crowd_clap_1", "jingle_power"})
        EXPECT_LT(measured(other).activeRms, quietestHit) << other << " louder than a hit";
    // Nothing louder than twice the quietest of its kind: variants of one sound match.
    for (const auto& [a, b] :
         std::vector<std::pair<std::string, std::string>>{{"hit_high_1", "hit_low_2"},
                                                          {"kick_1", "kick_power_3"},
                                                          {"voice_male_heavy_1", "voice_female_slim_2"}}) {
        // Larger over smaller, so the order within a pair does not matter. The limit is a factor
        // of 1.5: 0.30 against 0.21 gives 1.43 and passes, 0.30 against 0.19 gives 1.58 and fails.
        const float ra = measured(a).activeRms, rb = measured(b).activeRms;
        EXPECT_LT(std::max(ra, rb) / std::min(ra, rb), 1.5f) << a << " against " << b;
    }
}

TEST(AudioSounds, HitsThudDeeperTheLowerTheKickLands) {
    // Returns the lowest and the highest centroid of a group. The starting values lie outside any
    // real centroid, so the first clip replaces both.
    auto centroid = [](std::initializer_list<const char*> names) {
        float lo = 1e9f, hi = 0.0f;
        for (const char* n : names) {
            const float c = measured(n).centroidHz;
            lo = std::min(lo, c), hi = std::max(hi, c);
        }
        return std::pair{lo, hi};
    };
    const auto high = centroid({"hit_high_1", "hit_high_2", "hit_high_3", "hit_high_4"});
    const auto mid = centroid({"hit_mid_1", "hit_mid_2", "hit_mid_3", "hit_mid_4"});
    const auto low = centroid({"hit_low_1", "hit_low_2", "hit_low_3", "hit_low_4"});
    // The dullest high hit against the brightest middle one: this single comparison covers all 16
    // pairs of takes, and the next line does the same for middle and low.
    EXPECT_GT(high.first, mid.second) << "every high hit brighter than every middle one";
    EXPECT_GT(mid.first, low.second) << "every middle hit brighter than every low one";
    EXPECT_LT(high.second, 1200.0f) << "still a thud, not a crack";
    for (const char* n : {"hit_high_1", "hit_mid_1", "hit_low_1"}) {
        const auto m = measured(n);
        EXPECT_LT(m.audibleSeconds, 0.45f) << n << " short and punchy";
    }
}

// Through a 400 Hz high-pass (roughly what a phone's speaker plays) every thud keeps its level
// within 6 dB, and the height is still heard there: what is left of a high hit is brighter than
// what is left of a middle one, and that brighter than a low one.
TEST(AudioSounds, HitsCarryOnASmallSpeakerAndKeepTheirHeight) {
    // lostDb is the level the filter takes away, positive when the clip gets quieter; centroid is
    // that of the sound left over.
    struct Phone {
        float lostDb, centroid;
    };
    auto onPhone = [](const std::string& name) {
        auto clip = kd::content::soundClip(name);
        EXPECT_TRUE(clip) << name;
        // An ASSERT cannot be used in a lambda that returns a value, so a missing clip yields a
        // loss of 99 dB, far over the 6 dB limit.
        if (!clip) return Phone{99.0f, 0.0f};
        // A copy with only the samples replaced, so both measurements run with the same sample
        // rate and the loaded clip stays as it was for other tests.
        kd::AudioClip small = *clip;
        small.samples = kd::audio::highPassed(clip->samples, 1, clip->sampleRate, 400.0f);
        const auto full = kd::audio::measure(*clip), left = kd::audio::measure(small);
        // Half the level left is 20 * log10(2) = 6.02 dB, just over the limit. The floor of 1e-6
        // keeps a clip with nothing left above 400 Hz from dividing by zero; it shows as a huge
        // loss instead.
        return Phone{20.0f * std::log10(full.activeRms / std::max(left.activeRms, 1e-6f)), left.centroidHz};
    };
    std::map<std::string, std::pair<float, float>> band;  // height: lowest and highest centroid
    for (const char* height : {"high", "mid", "low"})
        for (const auto& name : takes(std::string("hit_") + height, 4)) {
            const Phone p = onPhone(name);
            EXPECT_LE(p.lostDb, 6.0f) << name << " fades on a phone";
            // try_emplace inserts the starting pair only for the first take of a height. Later
            // takes get the stored pair back, and the references widen it in place.
            auto& [lo, hi] = band.try_emplace(height, 1e9f, 0.0f).first->second;
            lo = std::min(lo, p.centroid), hi = std::max(hi, p.centroid);
        }
    EXPECT_GT(band["high"].first, band["mid"].second)
        << "on a phone too, every high hit above every middle one";
    EXPECT_GT(band["mid"].first, band["low"].second) << "and every middle one above every low one";
    for (const char* other : {"fall_1", "fall_2", "dead_1", "dead_2", "knockout_sting"})
        EXPECT_LE(onPhone(other).lostDb, 6.0f) << other << " fades on a phone";
}

TEST(AudioSounds, GruntsAreBriefDeeperForHeavierBuildsAndHigherForWomen) {
    // Filled for all 18 voices first, because the comparisons below need the other builds and the
    // other sex.
    std::map<std::string, float> pitch;
    for (const char* g : {"male", "female"})
        for (const char* b : {"slim", "normal", "heavy"})
            for (int k = 1; k <= 3; ++k) {
                const std::string n = std::string("voice_") + g + "_" + b + "_" + std::to_string(k);
                pitch[n] = pitchOf(n);
                // Also catches a voice in which no pitch was found, since that reads as 0.
                EXPECT_GT(pitch[n], 70.0f) << n << " is voiced";
                EXPECT_LT(measured(n).seconds, 0.4f) << n << " brief";
            }
    for (const char* g : {"male", "female"})
        for (int k = 1; k <= 3; ++k) {
            // Builds the same key as the loop above. Builds are compared take by take, so slim
            // take 2 need not be higher than normal take 1.
            auto p = [&](const char* b) {
                return pitch[std::string("voice_") + g + "_" + b + "_" + std::to_string(k)];
            };
            EXPECT_GT(p("slim"), p("normal")) << g << " " << k;
            EXPECT_GT(p("normal"), p("heavy")) << g << " " << k;
        }
    // Only first takes are compared across the sexes. A male grunt at 120 Hz asks for a female one
    // above 168 Hz.
    for (const char* b : {"slim", "normal", "heavy"})
        EXPECT_GT(pitch[std::string("voice_female_") + b + "_1"],
                  1.4f * pitch[std::string("voice_male_") + b + "_1"])
            << b;
}

TEST(AudioSounds, WhooshesClapsClickAndJinglesHaveTheirCharacter) {
    for (const char* k :
         {"kick_1", "kick_2", "kick_3", "kick_4", "kick_power_1", "kick_power_2", "kick_power_3"}) {
        const auto m = measured(k);
        EXPECT_GT(m.centroidHz, 1200.0f) << k << " a swish of air, not a tone";
        EXPECT_EQ(pitchOf(k), 0.0f) << k << " is noise";
        EXPECT_GT(m.seconds, 0.2f);
        EXPECT_LT(m.seconds, 0.6f);
        // The game starts a whoosh with the swing, 0.14 s before the contact: it must peak before.
        auto clip = kd::content::soundClip(k);
        // The clip is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(clip);
        const auto env = kd::audio::loudnessEnvelope(clip->samples, clip->sampleRate, 0.02f);
        // The index of the loudest 0.02 s window, turned into the time at which that window
        // starts: index 5 is 0.10 s. Of equally loud windows the first counts.
        const float loudestAt = 0.02f * float(std::max_element(env.begin(), env.end()) - env.begin());
        EXPECT_GT(loudestAt, 0.05f) << k << " swells, it does not start at its loudest";
        // Adding 0.02 gives the end of the loudest window. Index 6 ends at 0.14 s and passes,
        // index 7 ends at 0.16 s and fails; the extra thousandth absorbs float rounding.
        EXPECT_LE(loudestAt + 0.02f, 0.141f) << k << " peaks before the contact, not after";
    }
    EXPECT_GT(measured("kick_power_1").seconds, measured("kick_1").seconds)
        << "the other kind is a longer swing";
    for (const char* c : {"crowd_answer_1", "crowd_answer_2", "crowd_answer_3"}) {
        const auto m = measured(c);
        EXPECT_GT(m.audibleSeconds, 0.5f) << c;
        EXPECT_LT(m.seconds, 2.0f) << c << " an answer, not a round of applause";
    }
    EXPECT_LT(measured("crowd_answer_1").seconds, measured("crowd_answer_3").seconds)
        << "the heavier the kick, the longer the crowd goes on";
    for (const char* c : {"crowd_clap_1", "crowd_clap_2", "crowd_clap_ko"}) {
        const auto m = measured(c);
        EXPECT_GT(m.centroidHz, 1200.0f) << c;
        EXPECT_GT(m.audibleSeconds, 2.0f) << c << " a round of applause";
    }
    EXPECT_GT(measured("crowd_clap_ko").seconds, measured("crowd_clap_1").seconds)
        << "the knock-out gets more";
    EXPECT_LT(measured("button_click").audibleSeconds, 0.05f);
    for (const char* j : {"jingle_power", "jingle_upgrade", "jingle_level_complete"}) {
        const auto m = measured(j);
        EXPECT_GT(m.centroidHz, 700.0f) << j << " bright";
        EXPECT_LT(m.seconds, 3.0f) << j << " a few notes";
    }
    EXPECT_LT(measured("jingle_level_fail").centroidHz, measured("jingle_level_complete").centroidHz)
        << "the fail jingle is the duller one";
}

TEST(AudioSounds, LoopsJoinWithoutAClick) {
    // The level-complete jingle is held to the same seam rule as the music.
    std::vector<std::string> loops = kMusic;
    loops.push_back("jingle_level_complete");
    for (const auto& name : loops) {
        auto clip = kd::content::soundClip(name);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples;
        // Also guarantees that front() and back() exist below.
        ASSERT_GT(s.size(), 1000u);
        // The jump across the seam is no bigger than the biggest step inside the clip.
        int biggestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        // Two limits, because a clip with a rough step of its own would excuse a rough seam: with
        // a biggest step of 5000, a seam of 4000 passes here but fails the fixed limit of 3000 on
        // the next line.
        EXPECT_LE(std::abs(s.front() - s.back()), biggestStep) << name;
        EXPECT_LT(std::abs(s.front() - s.back()), 3000) << name;
    }
}

}  // namespace
