#include "engine/core/Invariant.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace kd {

void invariantBroken(const char* what, const char* where) {
    const std::string text = std::string("Engine invariant broken: ") + what + " (in " + where + ")";
    log::error(text);
    // The log may be a file only; standard error always gets the line before the stop.
    std::fprintf(stderr, "kickduel: %s\n", text.c_str());
    std::abort();
}

}  // namespace kd
