// Fixture for the statics check: a cache inside a function belongs to the process.
#include <map>
#include <string>

int paintedCount(const std::string& name) {
    static std::map<std::string, int> painted;
    static constexpr int kLimit = 8;
    return ++painted[name] % kLimit;
}
