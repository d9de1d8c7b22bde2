// WebGL hands out no linked programs to keep: the page's cache is always off, and every program is
// compiled at its first use.
#include "app/ProgramCache.h"

namespace kd::app {

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

GLuint ProgramCache::load(const std::string&, const std::string&) {
    return 0;
}

void ProgramCache::store(const std::string&, const std::string&, GLuint) {}

}  // namespace kd::app
