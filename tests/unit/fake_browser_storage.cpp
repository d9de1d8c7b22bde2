/*
 * Answers the browser storage calls from the FakeBrowserStorage that current points to, or as
 * unavailable when there is none. A UseBrowserStorage object sets that pointer and its destructor
 * restores the previous one, so nested uses must end in reverse order.
 */
#include "unit/fake_browser_storage.h"

#include "app/web/BrowserStorage.h"

namespace kdtest {
namespace {
FakeBrowserStorage* current = nullptr;
}

UseBrowserStorage::UseBrowserStorage(FakeBrowserStorage& storage) : previous_(current) {
    current = &storage;
}

UseBrowserStorage::~UseBrowserStorage() {
    current = previous_;
}

}  // namespace kdtest

// The stand-in for app/web/BrowserStorage.cpp (which only builds for the browser).
namespace kd::app::storage {

using kdtest::current;

Read get(const std::string& name, std::string& text) {
    if (!current || current->unreachable) return Read::Unavailable;
    const auto it = current->entries.find(name);
    if (it == current->entries.end()) return Read::Missing;
    text = it->second;
    return Read::Found;
}

bool set(const std::string& name, const std::string& text) {
    // Refusal comes before the counter, so writes counts only stored texts; reading still works
    // under refuseWrites.
    if (!current || current->unreachable || current->refuseWrites) return false;
    ++current->writes;
    current->entries[name] = text;
    return true;
}

void remove(const std::string& name) {
    if (current && !current->unreachable) current->entries.erase(name);
}

void tellSaving(Saving state) {
    if (current) current->told.push_back(state);
}

}  // namespace kd::app::storage
