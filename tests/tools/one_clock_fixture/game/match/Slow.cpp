// A fixture for the one-clock check: game code that waits on the wall clock must be caught.
#include <chrono>
#include <thread>

void waitForTheOpponent() {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}
