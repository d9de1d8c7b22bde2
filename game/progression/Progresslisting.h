#pragma once
// What `kickduel --progress` prints and what `kickduel --reset-progress --yes` removes.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kd {
class KeyValueStore;
}

// Every stored key with its current value (the default where nothing was written), in the order of
// the table of stored keys. Keys are given exactly: "Powertutorialshown " keeps its trailing blank.
std::vector<std::pair<std::string, std::string>> Listprogress(const kd::KeyValueStore& store);

// The files a reset removes: the progress database and its -wal and -shm companions.
std::vector<std::filesystem::path> Resetprogressfiles(const std::filesystem::path& dataDirectory);

// Those of them that are there: none means there is nothing to reset.
std::vector<std::filesystem::path> Storedprogressfiles(const std::filesystem::path& dataDirectory);

// One paragraph for the user before a reset: which files go (those that are there), and what stays.
std::string Describereset(const std::filesystem::path& dataDirectory);
