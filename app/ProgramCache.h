#pragma once
// Linked shader programs kept on disk between runs, where the driver can hand them out: the next
// start loads them instead of compiling. Keyed by the renderer, its version and the sources, so a
// new driver or a changed shader never gets an old program. A stored program the driver refuses is
// removed and compiled again; a file that is not one of ours is ignored. One log line per trouble.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GlApi.h"

namespace kd::app {

class ProgramCache {
public:
    // Off (loads and stores nothing) when the driver offers no program formats or the folder
    // cannot be made.
    explicit ProgramCache(std::filesystem::path folder);

    bool on() const { return on_; }
    // A linked program for these sources, or 0.
    GLuint load(const std::string& vertex, const std::string& fragment);
    // Keeps a program linked from these sources (asked for with the retrievable hint).
    void store(const std::string& vertex, const std::string& fragment, GLuint program);

    // Stored programs are at most this big; a longer file is not read.
    static constexpr std::uint32_t kMaxBytes = 8u << 20;

private:
    std::filesystem::path fileFor(const std::string& vertex, const std::string& fragment) const;

    std::filesystem::path folder_;
    std::string driver_;  // renderer and version
    bool on_ = false;
    bool complained_ = false;
};

}  // namespace kd::app
