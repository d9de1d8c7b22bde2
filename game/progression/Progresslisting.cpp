/*
 * Reads the saved progress for display and names the files a reset concerns. Listprogress turns
 * the stored keys into text rows, while the three file functions build on each other: the full
 * list of database files, those present on disk, and the message naming them. Nothing here deletes
 * a file or writes to the store.
 */
#include "game/progression/Progresslisting.h"

#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Database.h"
#include "game/services/Ratedkey.h"

std::vector<std::pair<std::string, std::string>> Listprogress(const kd::KeyValueStore& store) {
    std::vector<std::pair<std::string, std::string>> rows;
    auto number = [&](std::string_view key, int def) {
        // The default stands in for a key that was never written, so each key still gets a row.
        rows.emplace_back(std::string(key), std::to_string(store.getInt(key, def)));
    };
    auto text = [&](std::string_view key, std::string_view def) {
        rows.emplace_back(std::string(key), store.getString(key, def));
    };
    using D = Database;
    // The order of these calls is the order of the rows; a new stored key needs its own line here
    // to be listed.
    number(D::Levelskey, D::Levelsdefault);
    text(D::Characterskey, D::Charactersdefault);
    number(D::Totalcoinskey, D::Coinsdefault);
    number(D::Playerselectedkey, D::Selecteddefault);
    number(D::Playerpowerlevel, D::Powerleveldefault);
    number(D::Playerhealthlevel, D::Healthleveldefault);
    number(D::Playerhealth, D::Healthdefault);
    number(D::Playerpower, D::Powerdefault);
    text(D::Musicstatus, D::Switchdefault);
    text(D::Soundstatus, D::Switchdefault);
    text(D::Vibratestatus, D::Switchdefault);
    text(D::Charactersvideokey, D::Videosdefault);
    text(D::Healthtutorialshown, D::Tutorialdefault);
    text(D::Powertutorialshown, D::Tutorialdefault);
    text(Ratedkey, Rateddefault);
    // The desktop's volume levels, after the phone game's keys.
    number(D::Musicvolume, D::Volumedefault);
    number(D::Effectsvolume, D::Volumedefault);
    return rows;
}

std::vector<std::filesystem::path> Resetprogressfiles(const std::filesystem::path& dataDirectory) {
    // The store itself names its files, so the list stays in step with what it creates beside the
    // database.
    return kd::SqliteStore::filesOf(dataDirectory / kd::progressFileName);
}

std::vector<std::filesystem::path> Storedprogressfiles(const std::filesystem::path& dataDirectory) {
    std::vector<std::filesystem::path> there;
    for (const auto& file : Resetprogressfiles(dataDirectory)) {
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // present. A file whose status cannot be read is left out.
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found && !ec)
            there.push_back(file);
    }
    return there;
}

std::string Describereset(const std::filesystem::path& dataDirectory) {
    std::string text = "Resetting removes the saved progress (level, coins, characters, upgrades, settings):";
    // With no files present the loop adds nothing, and the sentence about what stays follows the
    // heading directly.
    for (const auto& file : Storedprogressfiles(dataDirectory)) text += "\n  " + file.string();
    text += "\nCopies of damaged progress files (" + std::string(kd::progressFileName) +
            ".damaged-*) and the log stay. The next start begins at level 1.";
    return text;
}
