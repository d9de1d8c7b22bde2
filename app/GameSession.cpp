#include "app/GameSession.h"

#include <cstdio>

#include "app/DataRoot.h"
#include "app/PlayerFolders.h"
#include "app/audio/SdlMixer.h"
#include "app/services/InstallServices.h"
#include "content/Install.h"
#include "content/data/DataError.h"
#include "engine/access/Accessibility.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Database.h"
#include "game/sound/Volumecontrol.h"

namespace kd::app {

std::optional<GameSession> GameSession::open(const Options& options, bool withSound,
                                             const Recording* replay) {
    const auto folders = preparePlayerFolders(options.dataDir);
    if (!folders) return std::nullopt;
    // The progress, its reminders and the analytics log are the data folder's.
    const std::filesystem::path& dir = folders->data;
    log::openFile(folders->state);
    const DataRootChoice root = findDataRoot(options.dataRoot);
    if (root.root.empty()) {
        log::errorOffTerminal("The game's data cannot be found: " + root.error + ".");
        log::say(root.error);
        return std::nullopt;
    }
    log::info("Game data from " + root.root.string());
    GameSession s;
    s.folders_ = *folders;
    s.dataRoot_ = root.root;
    if (replay) {
        auto store = std::make_unique<MemoryStore>();
        for (const StoredValue& v : replay->progress) {
            if (const int* i = std::get_if<int>(&v.value))
                store->setInt(v.key, *i);
            else
                store->setString(v.key, std::get<std::string>(v.value));
        }
        s.engine_ = std::make_unique<Engine>(std::move(store));
    } else {
        s.engine_ = std::make_unique<Engine>(std::make_unique<SqliteStore>(dir / progressFileName));
    }
    Database::Usestore(&s.engine_->store());
    // A stored number the game cannot use is fixed now, with its line, rather than mid-match.
    Database::Checkstorednumbers();
    if (options.seed) s.engine_->random().seed(*options.seed);
    Accessibility::of(*s.engine_).setSystemPrefersReducedMotion(options.prefersReducedMotion.value_or(false));
    // The device mixer goes in before the content, which otherwise installs a silent one.
    if (withSound) addSdlMixer(*s.engine_);
    // The outside services and the settings of the build go in before the content, whose start
    // scene reads them.
    ServiceOverrides overrides;
    overrides.catalogue = options.catalogue;
    overrides.adUnit = options.adUnit;
    overrides.package = options.package;
    overrides.testDevice = options.testDevice;
    overrides.testAds = options.testAds;
    overrides.caFile = options.caFile;
    overrides.storePage = options.storePage;
    overrides.storeScheme = options.storeScheme;
    overrides.ignoreSettingsFile = options.replaySettings;
    overrides.nothingDrawn = options.headless;
    overrides.dataRoot = root.root;
    overrides.settingsDir = folders->config;
    overrides.unattended = options.headless || options.screenshot.has_value() || options.frames > 0 ||
                           options.replay.has_value();
    installServices(*s.engine_, dir, overrides);
    try {
        content::install(*s.engine_, content::ContentFolders::under(root.root));
        // The player's volumes from the first sound on.
        Volumecontrol::Applystoredvolumes(*s.engine_);
    } catch (const content::DataError& e) {
        // Bad game data: refuse to start rather than play with it; the line names file, row, field.
        log::error(e.what());
        log::say(std::string("the game's data is not right, so it does not start: ") + e.what());
        return std::nullopt;
    }
    return s;
}

GameSession::~GameSession() {
    if (!engine_) return;
    // Scripts may still read progress while the engine tears the scene down.
    engine_.reset();
    Database::Usestore(nullptr);
}

GameSession::GameSession(GameSession&&) noexcept = default;
GameSession& GameSession::operator=(GameSession&&) noexcept = default;

}  // namespace kd::app
