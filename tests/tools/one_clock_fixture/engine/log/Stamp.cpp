// A fixture for the one-clock check: the log may read the wall clock for its stamps.
#include <chrono>

auto stamp() {
    return std::chrono::system_clock::now();
}
