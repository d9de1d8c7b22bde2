#include "app/GameSession.h"
#include "app/InputMeaning.h"

#include <cstdio>

#include "app/DataRoot.h"
#include "app/PlayerFolders.h"
#include "app/services/InstallServices.h"
#include "content/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace kd::app {

std::optional<GameSession> GameSession::open(const Options& options, const PlatformParts& audioDevice,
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
        // The bot's run commits after every match, dozens of times a second, where a device flush
        // at each commit was a quarter of its wall time; its commits still outlive the process.
        const auto durability = options.headless && options.autoplay ? SqliteStore::Durability::ProcessCrash
                                                                     : SqliteStore::Durability::PowerLoss;
        s.engine_ =
            std::make_unique<Engine>(std::make_unique<SqliteStore>(dir / progressFileName, durability));
    }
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
    try {
        // The desktop tells no preference for reduced motion: only --prefer-reduced-motion does.
        startGame(*s.engine_, options, root.root, /*systemPrefersReducedMotion=*/false, [&](Engine& engine) {
            // The device mixer goes in before the services, as on the page.
            if (audioDevice) audioDevice(engine);
            installServices(engine, dir, overrides);
            checkStoredBindings(engine);
        });
    } catch (const content::DataError& e) {
        // Bad game data: refuse to start rather than play with it; the line names file, row, field.
        log::error(e.what());
        log::say(std::string("the game's data is not right, so it does not start: ") + e.what());
        return std::nullopt;
    }
    return s;
}

GameSession::~GameSession() = default;

GameSession::GameSession(GameSession&&) noexcept = default;
GameSession& GameSession::operator=(GameSession&&) noexcept = default;

}  // namespace kd::app
