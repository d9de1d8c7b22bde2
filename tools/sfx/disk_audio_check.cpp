// Plays the real game from its start cover through the menu and a whole match, the autoplay bot
// pressing and tapping, through the audio device mixer with SDL's disk driver, which writes what the
// device would have played to a file; then measures that file as a player would hear it:
//   - the cover and the menu are not silent, and the menu's buttons click;
//   - at every landed kick the loudness jumps, also through a 400 Hz high-pass (roughly a phone's
//     small speaker), where the mix at the hit keeps its level within 6 dB of the full one;
//   - the knock-out cheer is heard when the player wins;
//   - no take of a hit, a whoosh or a voice plays twice in a row;
//   - nothing comes near clipping (peaks under -1 dB of full scale) and the fight sits near
//     -16 LUFS;
//   - the same seed gives the same mix: two headless runs, and the recorded one, start the same
//     clips at the same frames with the same pitch and level.
// It prints the loudness (LUFS, K-weighted and gated) and the peaks of the menu, the fight and the
// knock-out.
//
//   disk_audio_check <raw output file>
//
// Exit code 0 when all of that holds. The disk driver plays in real time, so the match takes as long
// as it does in the window; every place in the file is found by how much the device had mixed when
// the frame ran, never by the wall clock, so a loaded machine moves nothing.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameLoop.h"
#include "app/audio/SdlMixer.h"
#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipAnalysis.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/log/Log.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr long kGiveUpAfterFrames = 60L * 240;  // four minutes of game: the menu and one match
constexpr std::uint32_t kSeed = 5;
constexpr long kLookFrames = 60 * 4;

// One sound started: what the mix log holds, frame by frame.
struct Play {
    long frame = 0;
    std::string source, clip;
    float pitch = 1.0f, volume = 1.0f;
    bool operator==(const Play&) const = default;
};

// Notes every sound the mixer starts, frame by frame. It runs as a part of the frame, just after the
// mixer, while every source the mixer saw still lives (a click on a button that leaves the scene
// is freed at the frame's end).
class StartLog : public kd::Subsystem {
public:
    StartLog(kd::Engine& engine, std::vector<Play>& out) : engine_(engine), out_(out) {}
    void tweens(float) override {
        ++frame_;
        const kd::AudioMixer* mixer = engine_.subsystem<kd::AudioMixer>();
        if (!mixer) return;
        for (const auto& v : mixer->voices())
            if (v.restarted && v.source->clip)
                out_.push_back({frame_, v.source->object().name(), v.source->clip->name, v.source->pitch,
                                v.source->volume});
    }

private:
    kd::Engine& engine_;
    std::vector<Play>& out_;
    long frame_ = 0;
};

// What the run saw of the game, by frame.
struct Moments {
    long arena = -1;     // the first frame of the arena
    long knockout = -1;  // the first frame a fighter was down
    bool playerWon = false;
    std::vector<long> kicks;  // frames a fighter's health dropped
    long end = -1;            // the frame the arena was left
    std::string menuScene;    // where the bot stood when it began to play
};

// Steps the game from its start cover to the end of the first match, calling `each` after every
// frame.
template <class Each>
Moments play(kd::Engine& engine, std::vector<Play>& log, Each&& each) {
    engine.random().seed(kSeed);
    kd::content::install(engine);
    engine.addSubsystem<StartLog>(engine, log);
    kd::drivers::Autoplay bot(engine);
    bot.startGame();
    Moments m;
    int lastPlayer = -1, lastOpponent = -1;
    // The bot waits a while on the cover and the menu (a player looks before pressing Play), so
    // there is something of them to hear.
    kd::app::FrameLoop look(engine, bot, /*botPlays=*/false), loop(engine, bot, /*botPlays=*/true);
    for (long frame = 1; frame < kGiveUpAfterFrames; ++frame) {
        if (frame == kLookFrames) m.menuScene = engine.activeSceneName();
        const kd::app::FrameOutcome outcome = (frame < kLookFrames ? look : loop).step(kDt);
        if (Gamemanager* gm = Gamemanager::Instance(); gm && gm->Player && gm->AIplayer) {
            if (m.arena < 0) m.arena = frame;
            const int p = gm->Player->Healthvalue, o = gm->AIplayer->Healthvalue;
            if ((lastPlayer >= 0 && p < lastPlayer) || (lastOpponent >= 0 && o < lastOpponent))
                m.kicks.push_back(frame);
            lastPlayer = p, lastOpponent = o;
            if (m.knockout < 0 && (gm->Player->Isdead || gm->AIplayer->Isdead)) {
                m.knockout = frame;
                m.playerWon = gm->AIplayer->Isdead;
            }
        }
        each(frame);
        if (outcome.match) {
            m.end = frame;
            break;
        }
    }
    return m;
}

std::vector<Play> headlessMix(Moments& moments) {
    std::vector<Play> log;
    kd::Engine engine;
    engine.addSubsystem<kd::NullMixer>(engine);
    moments = play(engine, log, [](long) {});
    return log;
}

// The takes of one kind, in the order they played: hits by height, voices by gender and build,
// kicks by kind.
std::map<std::string, std::vector<std::string>> takesByKind(const std::vector<Play>& log) {
    std::map<std::string, std::vector<std::string>> kinds;
    for (const Play& p : log) {
        const auto cut = p.clip.find_last_of('_');
        if (cut == std::string::npos) continue;
        const std::string kind = p.clip.substr(0, cut);
        if (kind.rfind("hit_", 0) == 0 || kind.rfind("voice_", 0) == 0 || kind == "kick" ||
            kind == "kick_power")
            kinds[kind].push_back(p.clip);
    }
    return kinds;
}

struct Recording {
    std::vector<std::int16_t> pcm;
    int rate = 0, channels = 0;
    std::size_t frames() const { return channels > 0 ? pcm.size() / static_cast<std::size_t>(channels) : 0; }
    // The samples between two times of the file.
    std::vector<std::int16_t> span(double from, double to) const {
        const auto a = static_cast<std::size_t>(std::max(0.0, from) * rate);
        const auto b = std::min(frames(), static_cast<std::size_t>(std::max(0.0, to) * rate));
        if (b <= a) return {};
        return {pcm.begin() + static_cast<long>(a * channels), pcm.begin() + static_cast<long>(b * channels)};
    }
};

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size())) / 32768.0;
}

double peakDb(const std::vector<std::int16_t>& s) {
    int peak = 1;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return 20.0 * std::log10(peak / 32768.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <raw output file>\n", argv[0]);
        return 2;
    }
    const char* out = argv[1];
    kd::log::setStderrLevelErrorOnly(true);
    bool ok = true;
    auto fail = [&](const std::string& why) {
        std::printf("FAILED: %s\n", why.c_str());
        ok = false;
    };

    // The same seed, the same mix: twice without a device.
    Moments firstMoments, secondMoments;
    const std::vector<Play> first = headlessMix(firstMoments), second = headlessMix(secondMoments);
    std::printf("headless: %zu sounds started, %zu landed kicks, arena left at frame %ld\n", first.size(),
                firstMoments.kicks.size(), firstMoments.end);
    if (first.empty() || first != second) fail("two headless runs of one seed started different sounds");

    // The recorded run.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out, 1);
    if (SDL_Init(0) != 0) return 1;
    std::vector<Play> recordedLog;
    std::map<long, double> fileTime;  // frame -> seconds into the file
    Moments moments;
    double audioSeconds = 0.0;
    Recording rec;
    {
        kd::Engine engine;
        auto& mixer = static_cast<kd::app::SdlMixer&>(kd::app::addSdlMixer(engine));
        // The file starts when the device does.
        if (!mixer.waitForDevice()) {
            std::fprintf(stderr, "no audio device\n");
            return 1;
        }
        Uint16 format = 0;
        Mix_QuerySpec(&rec.rate, &format, &rec.channels);
        if (format != AUDIO_S16SYS) {
            std::fprintf(stderr, "unexpected device format\n");
            return 1;
        }
        static std::atomic<std::uint64_t> mixedBytes{0};
        Mix_SetPostMix([](void*, Uint8*, int len) { mixedBytes += static_cast<std::uint64_t>(len); },
                       nullptr);
        auto inFile = [&] { return double(mixedBytes.load()) / (2.0 * rec.channels * rec.rate); };
        // Game time follows the wall clock, as in the window, so the file lines up with the game.
        const auto opened = std::chrono::steady_clock::now();
        moments = play(engine, recordedLog, [&](long frame) {
            fileTime[frame] = inFile();
            std::this_thread::sleep_until(opened +
                                          std::chrono::microseconds(static_cast<long>(frame * kDt * 1e6)));
        });
        // Let the last sounds play out into the file.
        for (int i = 0; i < 60; ++i) {
            engine.step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        audioSeconds = inFile();
        Mix_SetPostMix(nullptr, nullptr);
    }
    SDL_Quit();
    std::erase_if(recordedLog, [&](const Play& p) { return p.frame > moments.end; });  // the play-out
    if (recordedLog != first)
        fail("the recorded run started other sounds than the headless runs of its seed");

    std::ifstream in(out, std::ios::binary | std::ios::ate);
    if (!in || rec.channels <= 0) return 1;
    rec.pcm.assign(static_cast<std::size_t>(in.tellg()) / 2, 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(rec.pcm.data()), static_cast<std::streamsize>(rec.pcm.size() * 2));
    std::printf("device %d Hz, %d channels; wrote %.2f s of audio\n", rec.rate, rec.channels,
                double(rec.frames()) / rec.rate);
    if (double(rec.frames()) / rec.rate < audioSeconds - 1.0) fail("the file is too short");
    if (moments.arena < 0 || moments.knockout < 0 || moments.end < 0) {
        fail("the match did not come to an end");
        return 1;
    }
    auto at = [&](long frame) { return fileTime.count(frame) ? fileTime[frame] : 0.0; };
    const auto phone = [&](const std::vector<std::int16_t>& s) {
        return kd::audio::highPassed(s, rec.channels, rec.rate, 400.0f);
    };

    // The cover and the menu.
    const auto menu = rec.span(0.3, at(moments.arena) - 0.2);
    const float menuLufs = kd::audio::integratedLoudness(menu, rec.channels, rec.rate);
    std::printf("before the arena (%s at 4 s): ", moments.menuScene.c_str());
    std::printf("menu:     %5.1f LUFS, peak %5.1f dBFS over %.1f s\n", menuLufs, peakDb(menu),
                double(menu.size()) / rec.channels / rec.rate);
    if (!(menuLufs > -35.0f)) fail("the cover and the menu are silent");
    bool clicked = false;
    for (const Play& p : recordedLog)
        if (p.frame < moments.arena && p.clip == "button_click") clicked = true;
    if (!clicked) fail("no button clicked on the menu");

    // The fight, kick by kick: the mix at the hit, and through the small speaker.
    std::printf("%8s %9s %9s %9s %10s\n", "kick at", "rise", "rise 400", "hit", "hit 400");
    for (long k : moments.kicks) {
        const double t = at(k);
        const auto before = rec.span(t - 0.45, t - 0.2), hit = rec.span(t, t + 0.12);
        const double rise = 20.0 * std::log10(rms(hit) / std::max(rms(before), 1e-6));
        const double risePhone = 20.0 * std::log10(rms(phone(hit)) / std::max(rms(phone(before)), 1e-6));
        const double lost = 20.0 * std::log10(rms(hit) / std::max(rms(phone(hit)), 1e-6));
        std::printf("%8.2f %8.1fdB %8.1fdB %9.4f %9.1fdB\n", t, rise, risePhone, rms(hit), -lost);
        if (!(rise > 4.0)) fail("a landed kick is not heard");
        if (!(risePhone > 3.0)) fail("a landed kick is not heard through a 400 Hz high-pass");
        if (!(lost <= 6.0)) fail("a hit loses more than 6 dB through a 400 Hz high-pass");
    }
    if (moments.kicks.size() < 3) fail("fewer than three landed kicks");
    const auto fight = rec.span(at(moments.arena) + 1.0, at(moments.knockout));
    const float fightLufs = kd::audio::integratedLoudness(fight, rec.channels, rec.rate);
    const float fightPhone = kd::audio::integratedLoudness(phone(fight), rec.channels, rec.rate);
    std::printf("fight:    %5.1f LUFS (%5.1f through 400 Hz), peak %5.1f dBFS over %.1f s\n", fightLufs,
                fightPhone, peakDb(fight), double(fight.size()) / rec.channels / rec.rate);
    if (!(fightLufs > -18.5f && fightLufs < -13.5f)) fail("the fight is not near -16 LUFS");

    // The knock-out: the cheer, heard.
    const auto ko = rec.span(at(moments.knockout), at(moments.knockout) + 4.0);
    std::printf("knock-out: %4.1f LUFS, peak %5.1f dBFS over the 4 s after it\n",
                kd::audio::integratedLoudness(ko, rec.channels, rec.rate), peakDb(ko));
    if (!moments.playerWon) fail("the player lost: no knock-out cheer to hear");
    long cheer = -1;
    for (const Play& p : recordedLog)
        if (p.frame >= moments.knockout && p.clip == "crowd_clap_ko" && cheer < 0) cheer = p.frame;
    if (cheer < 0) {
        fail("the knock-out cheer was dropped");
    } else {
        const auto heard = rec.span(at(cheer) + 0.3, at(cheer) + 2.0);
        const float lufs = kd::audio::integratedLoudness(heard, rec.channels, rec.rate);
        std::printf("knock-out cheer at %.2f s: %.1f LUFS\n", at(cheer), lufs);
        if (!(lufs > -30.0f)) fail("the knock-out cheer is not heard");
    }

    // Takes.
    for (const auto& [kind, takes] : takesByKind(recordedLog))
        for (std::size_t i = 1; i < takes.size(); ++i)
            if (takes[i] == takes[i - 1]) fail(takes[i] + " twice in a row");

    const double peak = peakDb(rec.pcm);
    std::printf("whole run: %.1f LUFS, peak %.2f dBFS\n",
                kd::audio::integratedLoudness(rec.pcm, rec.channels, rec.rate), peak);
    if (!(peak < -1.0)) fail("peaks reach -1 dB of full scale");
    std::printf(ok ? "every sound is heard as it should be\n" : "FAILED\n");
    return ok ? 0 : 1;
}
