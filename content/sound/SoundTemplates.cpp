#include "content/sound/SoundTemplates.h"

#include "content/sound/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Playersoundmanager.h"

namespace kd::content {

namespace {

AudioSource& addSource(Engine& engine, SceneObject& parent, std::string name, float volume) {
    SceneObject& o = engine.createObject(std::move(name), &parent);
    auto& s = o.addComponent<AudioSource>();
    s.volume = volume;
    s.spatialBlend = 0.0f;
    return s;
}

}  // namespace

SceneObject& buildBgsoundManager(Engine& engine) {
    SceneObject& root = engine.createObject(kBgsoundManagerTemplate);
    auto& manager = root.addComponent<Gamesoundmanager>();
    // The music sits under the fight; claps and jingles a little below the hits.
    AudioSource& music = addSource(engine, root, "Musicsource", 0.55f);
    music.bus = AudioBus::Music;  // the music volume of the settings; every other sound is an effect
    manager.Allaudiosources = {&music, &addSource(engine, root, "Clapsource", 0.6f),
                               &addSource(engine, root, "Jinglesource", 0.7f),
                               &addSource(engine, root, "Buttonsource", 0.7f)};
    manager.Allclips =
        soundClips({"music_loop", "crowd_clap_1", "crowd_clap_2", "crowd_clap_ko", "jingle_power",
                    "jingle_upgrade", "jingle_level_complete", "jingle_level_fail", "button_click"});
    return root;
}

SceneObject& buildPlayersoundmanager(Engine& engine) {
    SceneObject& root = engine.createObject(kPlayersoundmanagerTemplate);
    auto& manager = root.addComponent<Playersoundmanager>();
    // Four sources: a landing kick starts a hit and a kick at once and a voice a quarter second
    // later; the fourth keeps a fall or a step from cutting one of them. Their volume leaves the
    // mix headroom when all of them sound over the music and the crowd.
    for (int i = 0; i < 4; ++i)
        manager.Allaudiosources.push_back(
            &addSource(engine, root, "Fightersource" + std::to_string(i + 1), 0.7f));
    manager.Kickactionclips =
        soundClips({"kick_1", "kick_2", "kick_power_1", "kick_power_2", "kick_power_3"});
    manager.KickReactionclips = soundClips(
        {"hit_high_1", "hit_high_2", "hit_high_3", "hit_mid_1", "hit_mid_2", "hit_low_1", "hit_low_2"});
    manager.Playermoveclips = soundClips({"move_1", "move_2"});
    manager.Playerfall = soundClips({"fall_1", "fall_2"});
    manager.Playerdead = soundClips({"dead_1", "dead_2"});
    auto voices = [](const std::string& gender) {
        std::vector<std::string> names;
        for (const char* build : {"slim", "normal", "heavy"})
            for (int k = 1; k <= 2; ++k)
                names.push_back("voice_" + gender + "_" + build + "_" + std::to_string(k));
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
