// Fixture: a bot that waits on the wall clock between its taps, which the one-clock check must refuse.
#include <chrono>
#include <thread>

void tapLater() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}
