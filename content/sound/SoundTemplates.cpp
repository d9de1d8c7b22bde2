#include "content/sound/SoundTemplates.h"

#include "content/sound/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Menusounds.h"
#include "game/sound/Playersoundmanager.h"

namespace kd::content {

namespace {

AudioSource& addSource(Engine& engine, SceneObject& parent, std::string name, float volume) {
    SceneObject& o = engine.createObject(std::move(name), &parent);
    auto& s = o.attach<AudioSource>();
    s.volume = volume;
    s.worldShare = 0.0f;
    return s;
}

// Names of takes stem_1 .. stem_n.
std::vector<std::string> takes(const std::string& stem, int n) {
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back(stem + "_" + std::to_string(k));
    return names;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The levels of the mix, set by ear's stand-in, the disk-audio check: the fight near -16 LUFS with
// the hits on top and the device's limiter keeping the peaks under -1 dB of full scale; the music
// under the fight, claps, answers and jingles a little below the hits; the menu a little quieter
// than the fight.
constexpr float kMusicVolume = 0.7f, kMenuMusicVolume = 0.85f, kClickVolume = 0.8f, kClapVolume = 0.8f,
                kJingleVolume = 0.9f, kAnswerVolume = 0.8f, kFighterVolume = 1.0f;

}  // namespace

std::string arenaMusic(int theme) {
    // One piece per family of arenas: the courtyard and the temple, the rooftop and the stadium,
    // the beach.
    switch (theme) {
        case 2:
        case 5:
            return "music_city";
        case 3:
            return "music_beach";
        default:
            return "music_temple";
    }
}

SceneObject& buildMenusounds(Engine& engine) {
    SceneObject& root = engine.createObject("Menusounds");
    auto& player = root.attach<Menusounds>();
    AudioSource& music = addSource(engine, root, "Musicsource", kMenuMusicVolume);
    music.bus = AudioBus::Music;
    music.carryOver = true;
    player.Musicsource = &music;
    player.Clicksource = &addSource(engine, root, "Buttonsource", kClickVolume);
    player.Musicclip = soundClip("music_menu");
    player.Clickclip = soundClip("button_click");
    return root;
}

SceneObject& buildBgsoundManager(Engine& engine) {
    SceneObject& root = engine.createObject(kBgsoundManagerTemplate);
    auto& manager = root.attach<Gamesoundmanager>();
    AudioSource& music = addSource(engine, root, "Musicsource", kMusicVolume);
    music.bus = AudioBus::Music;  // the music volume of the settings; every other sound is an effect
    music.carryOver = true;       // the next match in the same family of arenas goes on with it
    manager.Allaudiosources = {&music, &addSource(engine, root, "Clapsource", kClapVolume),
                               &addSource(engine, root, "Jinglesource", kJingleVolume),
                               &addSource(engine, root, "Crowdanswersource", kAnswerVolume),
                               &addSource(engine, root, "Buttonsource", kClickVolume)};
    // The piece is the arena's (ArenaMusic sets it when the scene is built); the temple's until then.
    manager.Allclips =
        soundClips({arenaMusic(1), "crowd_clap_1", "crowd_clap_2", "crowd_clap_ko", "jingle_power",
                    "jingle_upgrade", "jingle_level_complete", "jingle_level_fail", "button_click",
                    "crowd_answer_1", "crowd_answer_2", "crowd_answer_3", "knockout_sting"});
    return root;
}

SceneObject& buildPlayersoundmanager(Engine& engine) {
    SceneObject& root = engine.createObject(kPlayersoundmanagerTemplate);
    auto& manager = root.attach<Playersoundmanager>();
    // Four sources: a kick's whoosh leads its hit, and a voice follows a quarter second later; the
    // fourth keeps a fall or a step from cutting one of them.
    for (int i = 0; i < 4; ++i)
        manager.Allaudiosources.push_back(
            &addSource(engine, root, "Fightersource" + std::to_string(i + 1), kFighterVolume));
    // Four takes of each kind and height, three of each voice, each play a little off in pitch and
    // level: no two kicks sound the same.
    constexpr int kKickTakes = 4, kPowerTakes = 3, kHitTakes = 4;
    std::vector<std::string> kicks = takes("kick", kKickTakes);
    append(kicks, takes("kick_power", kPowerTakes));
    manager.Kickactionclips = soundClips(kicks);
    manager.Normalkicktakes = {0, kKickTakes};
    manager.Boostedkicktakes = {kKickTakes, kKickTakes + kPowerTakes};
    std::vector<std::string> hits = takes("hit_high", kHitTakes);
    append(hits, takes("hit_mid", kHitTakes));
    append(hits, takes("hit_low", kHitTakes));
    manager.KickReactionclips = soundClips(hits);
    manager.Hightakes = {0, kHitTakes};
    manager.Midtakes = {kHitTakes, 2 * kHitTakes};
    manager.Lowtakes = {2 * kHitTakes, 3 * kHitTakes};
    manager.Pitchspread = 0.04f;
    manager.Volumespread = 0.15f;
    manager.Playermoveclips = soundClips({"move_1", "move_2"});
    manager.Playerfall = soundClips({"fall_1", "fall_2"});
    manager.Playerdead = soundClips({"dead_1", "dead_2"});
    constexpr int kVoiceTakes = 3;
    manager.Voicetakes = kVoiceTakes;
    auto voices = [](const std::string& gender) {
        std::vector<std::string> names;
        for (const char* build : {"slim", "normal", "heavy"})
            append(names, takes("voice_" + gender + "_" + build, kVoiceTakes));
        return soundClips(names);
    };
    manager.Malekickreactionvoiceclips = voices("male");
    manager.Femalekickreactionvoiceclips = voices("female");
    return root;
}

void registerSoundTemplates(Engine& engine) {
    engine.templates().add(kBgsoundManagerTemplate,
                           [](Engine& e) -> SceneObject& { return buildBgsoundManager(e); });
    engine.templates().add(kPlayersoundmanagerTemplate,
                           [](Engine& e) -> SceneObject& { return buildPlayersoundmanager(e); });
}

}  // namespace kd::content
