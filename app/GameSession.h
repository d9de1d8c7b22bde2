#pragma once
// What the window and the headless run share: the data directory, the log file there, the progress
// store, the game's data root, and an engine with the game's content installed.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/PlayerFolders.h"
#include "engine/core/Engine.h"
#include "engine/replay/Recording.h"

namespace kd::app {

class GameSession {
public:
    // nullopt (after one log line) when the data directory cannot be prepared or the game's data
    // root cannot be found (that one also on standard error). `audioDevice` puts the window's
    // device mixer in; without it the game's sources play silently. A replay starts from its
    // recording's progress, kept in memory: replaying never changes the stored progress.
    static std::optional<GameSession> open(const Options& options, const PlatformParts& audioDevice = {},
                                           const Recording* replay = nullptr);
    ~GameSession();
    GameSession(GameSession&&) noexcept;
    GameSession& operator=(GameSession&&) noexcept;

    Engine& engine() { return *engine_; }
    // Where the player's files are (see PlayerFolders.h).
    const PlayerFolders& folders() const { return folders_; }
    // Where the game's own files were found (see DataRoot.h).
    const std::filesystem::path& dataRoot() const { return dataRoot_; }

private:
    GameSession() = default;
    PlayerFolders folders_;
    std::filesystem::path dataRoot_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace kd::app
