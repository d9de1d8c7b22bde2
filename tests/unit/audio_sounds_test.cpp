// The game's sounds, measured since nobody here can listen: each clip the managers use exists, none
// clips, the set is balanced (hits loudest, music under them), and each sounds like what it is —
// hits deeper the lower the kick lands, grunts deeper for heavier builds and higher for women,
// whooshes and claps bright and noisy, the click short, loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/Install.h"
#include "content/sound/SoundClips.h"
#include "engine/audio/ClipAnalysis.h"

namespace {

using kd::audio::ClipMeasures;

// The clips of the source tree, without installing the rest of the content.
const bool kSourceSounds = [] {
    // The initialiser runs for its side effect, pointing soundClip() at the source tree before the
    // tests ask for a clip. The bool itself carries no information; it only gives the call a place
    // to run.
    kd::content::setSoundFolder(kd::content::ContentFolders::under(kd::content::sourceContentRoot()).sounds);
    return true;
}();

// Returns a value, so it cannot use ASSERT, which needs a void function. A missing clip is
// reported here and yields default measures, letting the calling test go on to the remaining
// names.
ClipMeasures measured(const std::string& name) {
    auto clip = kd::content::soundClip(name);
    EXPECT_TRUE(clip) << name;
    return clip ? kd::audio::measure(*clip) : ClipMeasures{};
}

// Looks for a pitch between 60 and 500 Hz. A result of 0 stands for no pitch found and also for a
// missing clip, so callers that expect 0 should check by measured() that the clip exists.
float pitchOf(const std::string& name) {
    auto clip = kd::content::soundClip(name);
    return clip ? kd::audio::pitchHz(*clip, 60.0f, 500.0f) : 0.0f;
}

const std::vector<std::string>& allNames() {
    // Built on the first call and kept, which makes the returned reference good for the rest of
    // the run.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"music_loop",
                                      "crowd_clap_1",
                                      "crowd_clap_2",
                                      "crowd_clap_ko",
                                      "jingle_power",
                                      "jingle_upgrade",
                                      "jingle_level_complete",
                                      "jingle_level_fail",
                                      "button_click",
                                      "kick_1",
                                      "kick_2",
                                      "kick_power_1",
                                      "kick_power_2",
                                      "kick_power_3",
                                      "hit_high_1",
                                      "hit_high_2",
                                      "hit_high_3",
                                      "hit_mid_1",
                                      "hit_mid_2",
                                      "hit_low_1",
                                      "hit_low_2",
                                      "fall_1",
                                      "fall_2",
                                      "dead_1",
                                      "dead_2",
                                      "move_1",
                                      "move_2"};
        // Two sexes, three builds and two variants add 12 voice names to the 27 above, 39 in all.
        // The spelling must match the names put together in the grunt test.
        for (const char* g : {"male", "female"})
            for (const char* b : {"slim", "normal", "heavy"})
                for (int k = 1; k <= 2; ++k)
                    n.push_back(std::string("voice_") + g + "_" + b + "_" + std::to_string(k));
        return n;
    }();
    return names;
}

TEST(AudioSounds, EveryClipIsThereAudibleAndBelowClipping) {
    // Expectations, not assertions, so one run lists every clip that misses a limit.
    for (const auto& name : allNames()) {
        const auto m = measured(name);
        EXPECT_LT(m.peak, 0.9f) << name << " clips or nearly";
        EXPECT_GT(m.activeRms, 0.05f) << name << " is too quiet to hear in a match";
        EXPECT_GT(m.seconds, 0.02f) << name;
    }
}

TEST(AudioSounds, TheSetIsBalanced) {
    // Starts at full scale and is lowered to the quietest of the three hits. The limits below are
    // then relative: the set may be made louder or softer as a whole without breaking this test.
    float quietestHit = 1.0f;
    for (const char* h : {"hit_high_1", "hit_mid_1", "hit_low_1"})
        quietestHit = std::min(quietestHit, measured(h).activeRms);
    // Half the level is about 6 dB down. If the quietest hit measures 0.2, the music has to stay
    // under 0.1.
    EXPECT_LT(measured("music_loop").activeRms, quietestHit * 0.5f) << "music sits well under the hits";
    for (const char* other : {"kick_1", "voice_male_normal_1", "crowd_clap_1", "jingle_power"})
        EXPECT_LT(measured(other).activeRms, quietestHit) << other << " louder than a hit";
    // Nothing louder than twice the quietest of its kind: variants of one sound match.
    for (const auto& [a, b] :
         std::vector<std::pair<std::string, std::string>>{{"hit_high_1", "hit_low_2"},
                                                          {"kick_1", "kick_power_3"},
                                                          {"voice_male_heavy_1", "voice_female_slim_2"}}) {
        const float ra = measured(a).activeRms, rb = measured(b).activeRms;
        // Larger over smaller, so the order within a pair does not matter. Levels of 0.20 and 0.15
        // give 1.33 and pass; 0.24 against 0.15 gives 1.6 and fails.
        EXPECT_LT(std::max(ra, rb) / std::min(ra, rb), 1.5f) << a << " against " << b;
    }
}

TEST(AudioSounds, HitsThudDeeperTheLowerTheKickLands) {
    // Gives the lowest and highest spectral centroid of a group, as first and second. The starting
    // values lie outside any real measure, so the first clip replaces both.
    auto centroid = [](std::initializer_list<const char*> names) {
        float lo = 1e9f, hi = 0.0f;
        for (const char* n : names) {
            const float c = measured(n).centroidHz;
            lo = std::min(lo, c), hi = std::max(hi, c);
        }
        return std::pair{lo, hi};
    };
    const auto high = centroid({"hit_high_1", "hit_high_2", "hit_high_3"});
    const auto mid = centroid({"hit_mid_1", "hit_mid_2"});
    const auto low = centroid({"hit_low_1", "hit_low_2"});
    // Comparing the dullest high hit with the brightest middle one covers all pairs at once. With
    // high hits at 600 to 900 Hz and middle ones at 400 to 550 the groups stay apart; one middle
    // hit at 650 would fail. With the next line it also puts the high hits above the low ones.
    EXPECT_GT(high.first, mid.second) << "every high hit brighter than every middle one";
    EXPECT_GT(mid.first, low.second) << "every middle hit brighter than every low one";
    // The same 1200 Hz is the floor for whooshes and claps further down, so high hits cannot drift
    // into their range.
    EXPECT_LT(high.second, 1200.0f) << "still a thud, not a crack";
    for (const char* n : {"hit_high_1", "hit_mid_1", "hit_low_1"}) {
        const auto m = measured(n);
        EXPECT_LT(m.audibleSeconds, 0.45f) << n << " short and punchy";
    }
}

TEST(AudioSounds, GruntsAreBriefDeeperForHeavierBuildsAndHigherForWomen) {
    // Keeps the measured pitches, so the comparisons after this loop need not analyse the clips
    // again.
    std::map<std::string, float> pitch;
    for (const char* g : {"male", "female"})
        for (const char* b : {"slim", "normal", "heavy"})
            for (int k = 1; k <= 2; ++k) {
                const std::string n = std::string("voice_") + g + "_" + b + "_" + std::to_string(k);
                pitch[n] = pitchOf(n);
                // An unvoiced or missing clip has pitch 0 and fails here. The limit also lies
                // above 60 Hz, where the search begins, so a result stuck at that edge does not
                // count as a voice.
                EXPECT_GT(pitch[n], 70.0f) << n << " is voiced";
                EXPECT_LT(measured(n).seconds, 0.4f) << n << " brief";
            }
    for (const char* g : {"male", "female"})
        for (int k = 1; k <= 2; ++k) {
            // Looks up one build for the current sex and variant. Indexing a map adds a 0 for an
            // unknown key, so this relies on the loop above having stored all twelve names.
            auto p = [&](const char* b) {
                return pitch[std::string("voice_") + g + "_" + b + "_" + std::to_string(k)];
            };
            // Builds are compared within one sex and one variant number. Nothing is asked of
            // variant 1 against variant 2.
            EXPECT_GT(p("slim"), p("normal")) << g << " " << k;
            EXPECT_GT(p("normal"), p("heavy")) << g << " " << k;
        }
    // Only the first variants are compared, build by build. A man's grunt at 120 Hz asks for more
    // than 168 Hz from the woman of the same build.
    for (const char* b : {"slim", "normal", "heavy"})
        EXPECT_GT(pitch[std::string("voice_female_") + b + "_1"],
                  1.4f * pitch[std::string("voice_male_") + b + "_1"])
            << b;
}

TEST(AudioSounds, WhooshesClapsClickAndJinglesHaveTheirCharacter) {
    for (const char* k : {"kick_1", "kick_2", "kick_power_1", "kick_power_2", "kick_power_3"}) {
        // Taken before the pitch check on purpose of order: it reports a missing clip, which
        // pitchOf() alone would pass off as noise.
        const auto m = measured(k);
        EXPECT_GT(m.centroidHz, 1200.0f) << k << " a swish of air, not a tone";
        // An exact comparison is right here, because 0 is the value for no pitch found and not a
        // measured frequency.
        EXPECT_EQ(pitchOf(k), 0.0f) << k << " is noise";
        EXPECT_GT(m.seconds, 0.2f);
        EXPECT_LT(m.seconds, 0.6f);
    }
    EXPECT_GT(measured("kick_power_1").seconds, measured("kick_1").seconds)
        << "the other kind is a longer swing";
    for (const char* c : {"crowd_clap_1", "crowd_clap_2", "crowd_clap_ko"}) {
        const auto m = measured(c);
        EXPECT_GT(m.centroidHz, 1200.0f) << c;
        EXPECT_GT(m.audibleSeconds, 2.0f) << c << " a round of applause";
    }
    EXPECT_GT(measured("crowd_clap_ko").seconds, measured("crowd_clap_1").seconds)
        << "the knock-out gets more";
    // Limits the part that can be heard. The whole clip must still last longer than 0.02 s to pass
    // the check on all clips.
    EXPECT_LT(measured("button_click").audibleSeconds, 0.05f);
    // The fail jingle is left out of this loop, as it is meant to be dull. It is only compared
    // with the level-complete one below.
    for (const char* j : {"jingle_power", "jingle_upgrade", "jingle_level_complete"}) {
        const auto m = measured(j);
        EXPECT_GT(m.centroidHz, 700.0f) << j << " bright";
        EXPECT_LT(m.seconds, 3.0f) << j << " a few notes";
    }
    EXPECT_LT(measured("jingle_level_fail").centroidHz, measured("jingle_level_complete").centroidHz)
        << "the fail jingle is the duller one";
}

TEST(AudioSounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"music_loop", "jingle_level_complete"}) {
        auto clip = kd::content::soundClip(name);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples;
        // Makes front() and back() valid and leaves enough steps inside the clip for the largest
        // one to mean something.
        ASSERT_GT(s.size(), 1000u);
        // The jump across the seam is no bigger than the biggest step inside the clip.
        int biggestStep = 0;
        // The 16-bit samples are widened to int before the subtraction, so even a jump from -32768
        // to 32767 does not overflow.
        for (std::size_t i = 1; i < s.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        // When a loop comes round, the first sample follows the last, so their difference is the
        // step heard at the seam.
        EXPECT_LE(std::abs(s.front() - s.back()), biggestStep) << name;
        // A fixed ceiling as well, about 9% of full scale. A clip with one very sharp step inside
        // would otherwise allow an equally sharp seam.
        EXPECT_LT(std::abs(s.front() - s.back()), 3000) << name;
    }
}

}  // namespace
