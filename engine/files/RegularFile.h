#pragma once
// Reading a small file that comes from outside (a settings file, a local catalogue or picture, a
// recording, the lock's note) without trusting what it claims to be. Only a regular file is read:
// a FIFO, a device or a directory in its place is refused before a byte is read, and opening never
// waits (a FIFO with no writer cannot hold the game). A file longer than the cap is refused
// without reading it whole, even one that grows while it is read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace kd {

enum class FileRead {
    Read,     // `text` holds the whole file
    Missing,  // nothing of that name (not an error for optional files)
    Refused,  // not a regular file, longer than the cap, or unreadable; `why` says which
};

// `why` is one phrase naming the file, e.g. "/x/settings.json is a FIFO, not a regular file".
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& why);

// Opens `file` for writing from its start (created 0644, emptied), as a recording or a screenshot is
// written: never waits (a FIFO with no reader is refused at once, not waited for), and a FIFO, a
// device or a directory in its place is refused before anything is written or emptied. The
// descriptor (close-on-exec), or -1 with `why` naming the file.
int createRegularFile(const std::filesystem::path& file, std::string& why);

}  // namespace kd
