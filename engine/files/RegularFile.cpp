#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kd {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& why) {
    text.clear();
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. O_NOCTTY: a
    // terminal named here must not become ours.
    Descriptor d;
    d.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (d.fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        why = "cannot open " + name + ": " + std::strerror(errno);
        return FileRead::Refused;
    }
    // Judged on what was opened, not on the name, so nothing can be swapped in between.
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
        why = "cannot read " + name + ": " + std::strerror(errno);
        return FileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = name + " is " + kindOf(st.st_mode) + ", not a regular file";
        return FileRead::Refused;
    }
    auto tooLong = [&] {
        text.clear();
        why = name + " is longer than " + std::to_string(maxBytes) + " bytes";
        return FileRead::Refused;
    };
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLong();
    text.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end rather than to the size fstat saw: a file that grows meanwhile is still held
    // to the cap.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(d.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot read " + name + ": " + std::strerror(errno);
            text.clear();
            return FileRead::Refused;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLong();
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return FileRead::Read;
}

int createRegularFile(const std::filesystem::path& file, std::string& why) {
    const std::string name = file.string();
    // Not O_TRUNC: what is there is judged before anything of it is changed.
    Descriptor d;
    d.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (d.fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ENXIO && ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            why = name + " is " + kindOf(st.st_mode) + ", not a regular file";
        else
            why = "cannot open " + name + ": " + std::strerror(err);
        return -1;
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
        why = "cannot write " + name + ": " + std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = name + " is " + kindOf(st.st_mode) + ", not a regular file";
        return -1;
    }
    if (::ftruncate(d.fd, 0) != 0) {
        why = "cannot write " + name + ": " + std::strerror(errno);
        return -1;
    }
    return std::exchange(d.fd, -1);
}

}  // namespace kd
