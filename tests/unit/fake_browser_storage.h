#pragma once
// The browser's local storage for the desktop tests of the page's code (app/web/BrowserStorage.h):
// entries by name, a count of writes, and switches that make it refuse. A test puts one in place
// for its own length; the page's calls reach it.
#include <map>
#include <string>
#include <vector>

#include "app/web/BrowserStorage.h"

namespace kdtest {

struct FakeBrowserStorage {
    std::map<std::string, std::string> entries;
    int writes = 0;
    bool refuseWrites = false;
    bool unreachable = false;
    std::vector<kd::app::storage::Saving> told;  // what the page was told, in order
};

// While it lives, the page's storage calls reach `storage`; without one, storage is unreachable.
class UseBrowserStorage {
public:
    explicit UseBrowserStorage(FakeBrowserStorage& storage);
    ~UseBrowserStorage();
    UseBrowserStorage(const UseBrowserStorage&) = delete;
    UseBrowserStorage& operator=(const UseBrowserStorage&) = delete;

private:
    FakeBrowserStorage* previous_;
};

}  // namespace kdtest
