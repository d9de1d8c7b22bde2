// Plays a match of the real game, the autoplay bot tapping the kick meter, through the audio device
// mixer with SDL's disk driver, which writes what the device would have played to a file; then
// measures that file. Music and crowd run underneath; at every landed kick (a fighter's health
// drops) the loudness must jump, and nothing may come near clipping.
//
//   disk_audio_check <raw output file> [landed kicks to hear, default 5]
//
// Exit code 0 when every landed kick is heard.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameLoop.h"
#include "app/audio/SdlMixer.h"
#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <raw output file> [landed kicks]\n", argv[0]);
        return 2;
    }
    const char* out = argv[1];
    const std::size_t wanted = argc == 3 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) : 5;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out, 1);
    if (SDL_Init(0) != 0) return 1;
    kd::log::setStderrLevelErrorOnly(true);

    constexpr float kDt = 1.0f / 60.0f;
    constexpr float kGiveUpAfter = 90.0f;  // seconds of the match
    std::vector<float> kicks;              // seconds into the audio file
    float audioSeconds = 0.0f;
    int rate = 0, channels = 0;
    {
        kd::Engine engine;
        auto& mixer = static_cast<kd::app::SdlMixer&>(kd::app::addSdlMixer(engine));
        // The file starts when the device does.
        if (!mixer.waitForDevice()) {
            std::fprintf(stderr, "no audio device\n");
            return 1;
        }
        const auto opened = std::chrono::steady_clock::now();
        auto now = [&] {
            return std::chrono::duration<float>(std::chrono::steady_clock::now() - opened).count();
        };
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (format != AUDIO_S16SYS) {
            std::fprintf(stderr, "unexpected device format\n");
            return 1;
        }
        // Kicks are placed on the file's own timeline, by how much the device has mixed when they
        // land: on a loaded machine the disk driver falls behind the wall clock, and a kick stamped
        // by the wall clock would be looked for where the file has something else.
        static std::atomic<std::uint64_t> mixedBytes{0};
        Mix_SetPostMix([](void*, Uint8*, int len) { mixedBytes += static_cast<std::uint64_t>(len); },
                       nullptr);
        auto inFile = [&] {
            return static_cast<float>(static_cast<double>(mixedBytes.load()) / (2.0 * channels * rate));
        };
        kd::content::install(engine);
        kd::drivers::Autoplay bot(engine);
        bot.startMatch();

        // Game time follows the wall clock, as in the window, so the file lines up with the match.
        const float startedAt = now();
        int lastPlayer = -1, lastOpponent = -1;
        kd::app::FrameLoop loop(engine, bot, /*botPlays=*/true);
        for (int frame = 1; kicks.size() < wanted && now() - startedAt < kGiveUpAfter; ++frame) {
            const kd::app::FrameOutcome outcome = loop.step(kDt);
            if (Gamemanager* gm = Gamemanager::Instance(); gm && gm->Player && gm->AIplayer) {
                const int p = gm->Player->Healthvalue, o = gm->AIplayer->Healthvalue;
                if ((lastPlayer >= 0 && p < lastPlayer) || (lastOpponent >= 0 && o < lastOpponent)) {
                    kicks.push_back(inFile());
                    std::printf("landed kick at %.2f s (health %d / %d)\n", kicks.back(), p, o);
                }
                lastPlayer = p, lastOpponent = o;
            }
            if (outcome.match) break;
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
                opened + std::chrono::microseconds(static_cast<long>((startedAt + frame * kDt) * 1e6))));
        }
        // Let the last kick's sounds play out into the file.
        const float until = now() + 1.0f;
        while (now() < until) {
            engine.step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        audioSeconds = inFile();
        Mix_SetPostMix(nullptr, nullptr);
    }
    SDL_Quit();
    if (kicks.size() < wanted) {
        std::fprintf(stderr, "only %zu landed kicks in the match\n", kicks.size());
        return 1;
    }

    // The file: interleaved 16-bit samples at the device rate.
    std::ifstream in(out, std::ios::binary | std::ios::ate);
    if (!in || channels <= 0) return 1;
    const auto bytes = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::vector<std::int16_t> pcm(bytes / 2, 0);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    const std::size_t frames = pcm.size() / static_cast<std::size_t>(channels);
    std::printf("device %d Hz, %d channels; wrote %.2f s of audio\n", rate, channels, double(frames) / rate);
    if (double(frames) / rate < audioSeconds - 1.0) {
        std::fprintf(stderr, "the file is too short\n");
        return 1;
    }

    auto level = [&](float from, float to) {
        const std::size_t a = static_cast<std::size_t>(std::max(0.0f, from) * rate);
        const std::size_t b = std::min(frames, static_cast<std::size_t>(to * rate));
        double sum = 0.0;
        for (std::size_t i = a * channels; i < b * channels; ++i) sum += double(pcm[i]) * pcm[i];
        return b > a ? std::sqrt(sum / double((b - a) * channels)) / 32768.0 : 0.0;
    };
    int peak = 0;
    for (std::int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    std::printf("peak %.3f of full scale\n", peak / 32768.0);
    // Headroom: the loudest moment (hit, whoosh and voice over music and crowd) stays clear of full scale.
    bool ok = peak < 0.9 * 32768;
    if (!ok) std::printf("too close to clipping\n");
    std::printf("%8s %10s %10s %8s\n", "kick at", "before", "after", "rise");
    for (float k : kicks) {
        const double before = level(k - 0.45f, k - 0.05f);
        const double after = level(k + 0.02f, k + 0.35f);
        const double rise = before > 0.0 ? 20.0 * std::log10(after / before) : 99.0;
        std::printf("%8.2f %10.4f %10.4f %7.1fdB\n", k, before, after, rise);
        if (!(rise > 4.0)) ok = false;
    }
    const double bed = level(kicks.front() - 1.5f, kicks.front() - 0.3f);
    std::printf("music and crowd underneath: %.4f\n", bed);
    if (!(bed > 0.005)) {
        std::printf("the music is missing\n");
        ok = false;
    }
    std::printf(ok ? "every kick is heard\n" : "FAILED\n");
    return ok ? 0 : 1;
}
