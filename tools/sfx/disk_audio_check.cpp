// Plays a scripted match through the real audio device mixer with SDL's disk driver, which writes
// what the device would have played to a file, then measures that file: the music and the crowd
// run underneath, and the loudness must jump at every landed kick (hit, whoosh and, a quarter
// second later, the voice), with nothing clipping.
//
//   disk_audio_check <raw output file>
//
// Exit code 0 when every kick is heard.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "app/audio/SdlMixer.h"
#include "content/sound/SoundTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/match/Basescript.h"
#include "game/progression/Database.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Playersoundmanager.h"

namespace {

// The fighter who is hit, as far as its voice is concerned.
class Hitfighter : public kd::ComponentOf<Hitfighter, Basescript> {
public:
    void OnDeadmethod() override {}
    void CheckDistancebetweenopponent() override {}
    void Stopplayermovement() override {}
    void CheckHitanim() override {}
    void EnablePowerattack() override {}
    void EnablePowerdefense() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <raw output file>\n", argv[0]);
        return 2;
    }
    const char* out = argv[1];
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out, 1);
    if (SDL_Init(0) != 0) return 1;

    constexpr float kDt = 1.0f / 60.0f;
    const float kickTimes[] = {2.0f, 4.0f, 6.0f, 8.0f};
    constexpr float kEnd = 9.5f;
    int rate = 0, channels = 0;
    {
        kd::Engine engine;
        auto& mixer = static_cast<kd::app::SdlMixer&>(kd::app::addSdlMixer(engine));
        if (!mixer.deviceOpen()) {
            std::fprintf(stderr, "no audio device\n");
            return 1;
        }
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        if (format != AUDIO_S16SYS) {
            std::fprintf(stderr, "unexpected device format\n");
            return 1;
        }
        Database::Usestore(&engine.store());
        Database::SetGetMusictatus("On");
        Database::SetGetSoundstatus("On");
        kd::content::registerSoundTemplates(engine);
        auto* music =
            engine.instantiate(kd::content::kBgsoundManagerTemplate)->getComponent<Gamesoundmanager>();
        auto* fighters =
            engine.instantiate(kd::content::kPlayersoundmanagerTemplate)->getComponent<Playersoundmanager>();
        auto& victim = engine.createObject("Opponent").addComponent<Hitfighter>();
        victim.Currentplayerphysique = Basescript::Playerphysique::Heavy;

        // Game time follows the wall clock, as in the window, so the file lines up with the script.
        const auto start = std::chrono::steady_clock::now();
        std::size_t nextKick = 0;
        int frame = 0;
        float crowdAt = 1.0f;
        while (true) {
            const float t = frame * kDt;
            if (t > kEnd) break;
            if (t >= crowdAt) {  // the crowd cheers between the kicks
                music->Playingameclapsound(false);
                crowdAt += 3.0f;
            }
            if (nextKick < std::size(kickTimes) && t >= kickTimes[nextKick]) {
                // What a landing kick does: the hit by height, the kick, the voice 0.25 s later.
                fighters->PlayHitsound(static_cast<int>(nextKick % 3));
                victim.startRoutine(fighters->PlayerHurtsound(&victim));
                fighters->CheckKickaction(true);
                ++nextKick;
            }
            engine.step(kDt);
            ++frame;
            std::this_thread::sleep_until(start +
                                          std::chrono::microseconds(static_cast<long>(frame * kDt * 1e6)));
        }
        Database::Usestore(nullptr);
    }
    SDL_Quit();

    // The file: interleaved 16-bit samples at the device rate.
    std::ifstream in(out, std::ios::binary | std::ios::ate);
    if (!in || channels <= 0) return 1;
    const auto bytes = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    std::vector<std::int16_t> pcm(bytes / 2, 0);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    const std::size_t frames = pcm.size() / static_cast<std::size_t>(channels);
    std::printf("device %d Hz, %d channels; wrote %.2f s of audio\n", rate, channels, double(frames) / rate);
    if (double(frames) / rate < kEnd - 1.0) {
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
    for (float k : kickTimes) {
        const double before = level(k - 0.45f, k - 0.05f);
        const double after = level(k + 0.02f, k + 0.35f);
        const double rise = before > 0.0 ? 20.0 * std::log10(after / before) : 99.0;
        std::printf("%8.2f %10.4f %10.4f %7.1fdB\n", k, before, after, rise);
        if (!(rise > 4.0)) ok = false;
    }
    const double bed = level(0.5f, 1.9f);
    std::printf("music and crowd underneath: %.4f\n", bed);
    if (!(bed > 0.005)) {
        std::printf("the music is missing\n");
        ok = false;
    }
    std::printf(ok ? "every kick is heard\n" : "FAILED\n");
    return ok ? 0 : 1;
}
