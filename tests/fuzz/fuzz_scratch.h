// A fuzz target that hands its bytes to a reader taking a path: one file for the whole run, in a
// folder of its own that goes when the run ends.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace kdfuzz {

class ScratchFile {
public:
    // `tag` names the folder (one per target and process), `name` the file in it.
    ScratchFile(const std::string& tag, const std::filesystem::path& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("kd-" + tag + "-fuzz-" + std::to_string(::getpid()))),
          file_(dir_ / name) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // The file holding exactly these bytes.
    const std::filesystem::path& holding(const std::uint8_t* data, std::size_t size) const {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file_;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path file_;
};

}  // namespace kdfuzz
