// Preloaded into the game by the command-line tests to stand in for a file system that refuses
// locks (a network one without its lock service): every flock fails as such a file system fails it.
#include <cerrno>

extern "C" int flock(int, int) {
    errno = ENOLCK;
    return -1;
}
