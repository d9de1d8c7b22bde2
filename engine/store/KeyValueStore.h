#pragma once
// Integers and strings under string keys, with caller defaults. A write is visible to the next
// read at once; commit() takes the writes made since the last commit to lasting storage together,
// so a crash never leaves half of them. The engine commits at the end of every frame.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kd {

// One stored key with its value, as a snapshot lists it.
struct StoredValue {
    std::string key;
    std::variant<int, std::string> value;
    bool operator==(const StoredValue&) const = default;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool commit() = 0;  // false when the writes could not be stored (already logged)
    // Every key written so far with its value, in key order (a replay starts from such a snapshot).
    virtual std::vector<StoredValue> entries() const = 0;
};

}  // namespace kd
