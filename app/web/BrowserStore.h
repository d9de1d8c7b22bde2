#pragma once
// Progress in the browser's local storage (it survives a reload and a closed tab). Every key with
// its value is one JSON object kept under a single storage entry: read once when the store opens,
// and written back whole by commit(), in one call, so the writes of a frame land together or not
// at all. The engine commits at the end of every frame; the page commits again when it is hidden.
//
// Trouble never stops the game, as with the desktop's file:
// - an entry that is not ours (not JSON, values of another kind, larger than kMaxBytes) is copied
//   aside under "<entry>.damaged-<timestamp>", one error line says so, and the store starts empty;
// - storage that cannot be reached (switched off, a private window that refuses it) keeps this
//   run's progress in memory, with one line;
// - a write that fails (the quota is full) writes one error line, keeps the values in memory and
//   is tried again at the next commit; a line says when saving works again.
// Both troubles are told to the page too (storage::tellSaving), which says them on screen.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace kd::app {

class BrowserStore final : public KeyValueStore {
public:
    // An entry longer than this is not progress of ours.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    explicit BrowserStore(std::string entryName);
    ~BrowserStore() override;  // commits what is still pending

    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setString(std::string_view key, std::string_view value) override;
    bool commit() override;
    std::vector<StoredValue> entries() const override;

    // The entry as it would be written: {"key": 3, "other": "text", ...}.
    std::string serialised() const;
    // Reads `text` (an entry) into `values`; false with `why` when it is not one of ours.
    static bool parse(std::string_view text,
                      std::map<std::string, std::variant<int, std::string>, std::less<>>& values,
                      std::string& why);

private:
    using Value = std::variant<int, std::string>;
    void set(std::string_view key, Value value);

    std::string entry_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool available_ = true;  // storage could be reached when the store opened
    bool failing_ = false;   // a failed write is logged and not yet followed by a success
};

}  // namespace kd::app
