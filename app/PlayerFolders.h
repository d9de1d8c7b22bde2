#pragma once
// Where the game keeps the player's files, each kind in the folder the desktop's base-directory
// convention names for it:
//   data    $XDG_DATA_HOME/kickduel   (~/.local/share/kickduel)  progress.db, analytics.log
//   state   $XDG_STATE_HOME/kickduel  (~/.local/state/kickduel)  kickduel.log, window.json, the lock
//   config  $XDG_CONFIG_HOME/kickduel (~/.config/kickduel)       settings.json
//   cache   $XDG_CACHE_HOME/kickduel  (~/.cache/kickduel)        shader-cache/
// `--data-dir DIR` keeps all of them in DIR. Earlier versions kept everything in the data folder;
// moveOldLayout() moves what belongs elsewhere on the first start of this one. Plain C++ (no SDL)
// so it is tested headless.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kd::app {

struct PlayerFolders {
    std::filesystem::path data, state, config, cache;
    bool operator==(const PlayerFolders&) const = default;
};

// The variables the folders come from (null or empty: not set).
struct FolderEnvironment {
    const char* home = nullptr;
    const char* dataHome = nullptr;    // $XDG_DATA_HOME
    const char* stateHome = nullptr;   // $XDG_STATE_HOME
    const char* configHome = nullptr;  // $XDG_CONFIG_HOME
    const char* cacheHome = nullptr;   // $XDG_CACHE_HOME
    static FolderEnvironment ofThisProcess();
};

// Chooses the folders without touching the disk. A base-directory variable that is empty or
// relative is ignored, as the convention asks. Nothing when no folder can be named (no HOME, no
// variable); `why` then says so.
std::optional<PlayerFolders> choosePlayerFolders(const std::optional<std::filesystem::path>& dataDir,
                                                 const FolderEnvironment& env, std::string& why);

// The folders of this process's command line and environment, created. On failure one error line
// naming the folder and the reason, and nothing.
std::optional<PlayerFolders> preparePlayerFolders(const std::optional<std::filesystem::path>& dataDir);

struct LayoutMove {
    enum class Outcome { Nothing, Moved, Busy };
    Outcome outcome = Outcome::Nothing;
    std::vector<std::string> lines;  // one per file moved or left where it was, for the log
    long holder = 0;                 // Busy: the process id of the older game still on the old place
};

// Moves the files an earlier version kept in `folders.data` (the log and its older copies,
// window.json, settings.json, shader-cache/) to their folders now. A file already at its new place
// wins; the old one is then left where it was, with a line. While an older game still runs on the
// old place, nothing is moved and the answer is Busy.
LayoutMove moveOldLayout(const PlayerFolders& folders);

}  // namespace kd::app
