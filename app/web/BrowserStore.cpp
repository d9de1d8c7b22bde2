/*
 * Keeps progress as a map of whole numbers and texts, filled from one storage entry in the
 * constructor and written back as one JSON object. Getters and setters touch the map alone; a
 * setter that changes something raises dirty_, and commit() writes only while that flag is up.
 * parse() and serialised() are the two directions of the same format. available_ is settled at
 * construction, while failing_ follows the outcome of the writes, so that a run of failures is
 * reported once and not at every commit.
 */
#include "app/web/BrowserStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>

#include "app/web/BrowserStorage.h"
#include "engine/log/Log.h"

namespace kd::app {

namespace {

std::string stamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

// Accepts an entry whole or not at all: a refusal leaves `values` empty, which matters because the
// constructor passes values_ itself. Exactly 1048576 bytes still passes the size check, one more
// does not.
bool BrowserStore::parse(std::string_view text, std::map<std::string, Value, std::less<>>& values,
                         std::string& why) {
    values.clear();
    if (text.size() > kMaxBytes) {
        why = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // With exceptions off, broken text gives a discarded value; text such as [1] does parse and is
    // refused for not being an object.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "it is not a JSON object";
        return false;
    }
    for (const auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                why = "the value of \"" + key + "\" is out of range";
                values.clear();
                return false;
            }
            values.emplace(key, static_cast<int>(n));
        } else if (v.is_string()) {
            values.emplace(key, v.get<std::string>());
        } else {
            // A fraction, true, null or a nested object ends here, and so does 3.0, which the
            // parser reads as floating point.
            why = "the value of \"" + key + "\" is neither a whole number nor a text";
            values.clear();
            return false;
        }
    }
    return true;
}

BrowserStore::BrowserStore(std::string entryName) : entry_(std::move(entryName)) {
    std::string text;
    switch (storage::get(entry_, text)) {
        case storage::Read::Missing:
            return;
        case storage::Read::Unavailable:
            available_ = false;
            storage::tellSaving(storage::Saving::Blocked);
            log::error(
                "Progress cannot be kept: the browser's storage cannot be reached; this visit's "
                "progress stays in memory only");
            return;
        case storage::Read::Found:
            break;
    }
    std::string why;
    if (parse(text, values_, why)) return;
    // Not ours: keep a copy for whoever wants to look, then start from the defaults.
    const std::string aside = entry_ + ".damaged-" + stamp();
    // The size is tested first, so an oversized entry is not copied.
    const bool kept = text.size() <= kMaxBytes && storage::set(aside, text);
    storage::remove(entry_);
    log::error("Stored progress could not be read (" + why + "); " +
               (kept ? "it was set aside as " + aside : std::string("it could not be set aside")) +
               " and the game starts from the beginning");
}

BrowserStore::~BrowserStore() {
    commit();
}

int BrowserStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The key may hold the other kind: a stored text "7" asked for as a number gives the default,
    // not 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string BrowserStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// Writing the value a key already has leaves dirty_ alone and so causes no storage write. The
// kinds count as different: the text "3" over the number 3 is a change.
void BrowserStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else if (it->second != value)
        it->second = std::move(value);
    else
        return;
    dirty_ = true;
}

void BrowserStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void BrowserStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

std::string BrowserStore::serialised() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(v);
    }
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool BrowserStore::commit() {
    // True also comes back when storage was unreachable at opening, so it does not prove that
    // anything was written.
    if (!dirty_ || !available_) return true;
    if (!storage::set(entry_, serialised())) {
        if (!failing_) {
            storage::tellSaving(storage::Saving::Full);
            log::error(
                "Progress could not be saved: the browser refused to store it (its storage may be "
                "full); it is kept in memory and saving is tried again");
        }
        // dirty_ stays up on this path, which is what makes the next commit() write all the values
        // again.
        failing_ = true;
        return false;
    }
    if (failing_) {
        storage::tellSaving(storage::Saving::Saved);
        log::info("Progress is saved again");
    }
    failing_ = false;
    dirty_ = false;
    return true;
}

std::vector<StoredValue> BrowserStore::entries() const {
    std::vector<StoredValue> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) out.push_back({key, v});
    return out;
}

}  // namespace kd::app
