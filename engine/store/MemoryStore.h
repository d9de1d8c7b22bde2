/*
 * Keeps integers and strings in one sorted map, so a key holds one value of one kind at a time. A
 * write replaces both value and kind, and a read of the other kind gets the caller's default, just
 * as for a missing key.
 */
#pragma once
// A store that lives only as long as the process: tests and `--headless` runs without a data
// directory.
#include <map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace kd {

class MemoryStore : public KeyValueStore {
public:
    int getInt(std::string_view key, int def) const override {
        auto it = values_.find(std::string(key));
        // After setString stores "7" under a key, getInt does not convert it but returns def.
        if (it == values_.end() || !std::holds_alternative<int>(it->second)) return def;
        return std::get<int>(it->second);
    }
    void setInt(std::string_view key, int v) override { values_[std::string(key)] = v; }
    std::string getString(std::string_view key, std::string_view def) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(def);
        return std::get<std::string>(it->second);
    }
    void setString(std::string_view key, std::string_view v) override {
        values_[std::string(key)] = std::string(v);
    }
    bool commit() override { return true; }
    std::vector<StoredValue> entries() const override {
        std::vector<StoredValue> out;
        // The map iterates by key, which gives the order the interface promises.
        for (const auto& [key, value] : values_) out.push_back({key, value});
        return out;
    }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace kd
