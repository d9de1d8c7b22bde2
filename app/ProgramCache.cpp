/*
 * Saves linked GL programs as files named by a hash of the driver's strings and both sources, and
 * hands them back on a later run. The constructor decides whether the cache works at all, so a GL
 * context must be current by then. After that, load returns a program or 0, and 0 tells the caller
 * to compile and then offer the result to store. Trouble is never fatal: a bad file is removed,
 * and a failed write turns the cache off.
 */
#include "app/ProgramCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/log/Log.h"

namespace kd::app {

namespace {

constexpr char kMagic[4] = {'K', 'D', 'P', 'B'};

std::uint64_t fnv1a(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ 0xFFu;  // a separator, so "ab"+"c" and "a"+"bc" differ
}

std::string glText(GLenum name) {
    // glGetString may return null, and a std::string must not be built from a null pointer.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log::info("Shader programs are not kept between runs: cannot make " + folder_.string() + ": " +
                  ec.message());
        return;
    }
    driver_ = glText(GL_VENDOR) + "\n" + glText(GL_RENDERER) + "\n" + glText(GL_VERSION);
    on_ = true;
}

std::filesystem::path ProgramCache::fileFor(const std::string& vertex, const std::string& fragment) const {
    std::uint64_t h = 1469598103934665603ull;
    h = fnv1a(h, driver_);
    h = fnv1a(h, vertex);
    h = fnv1a(h, fragment);
    // Sixteen hex digits, \".bin\" and the closing zero take 21 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return folder_ / name;
}

GLuint ProgramCache::load(const std::string& vertex, const std::string& fragment) {
    if (!on_) return 0;
    const std::filesystem::path file = fileFor(vertex, fragment);
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;  // not stored yet
    char magic[4];
    std::uint32_t format = 0, length = 0;
    // The header is 12 bytes: the mark, the driver's format number and the length, both numbers in
    // the machine's own byte order. A program of 1000 bytes makes a file of 1012.
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&format), sizeof format);
    in.read(reinterpret_cast<char*>(&length), sizeof length);
    // Removing the file lets a later store write a fresh one. The stream is closed first because
    // some systems will not delete an open file.
    auto refuse = [&](const char* why) {
        if (!complained_)
            log::info(std::string("A kept shader program is not used (") + why + "): compiling it");
        complained_ = true;
        in.close();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return GLuint(0);
    };
    // The length is checked before the buffer is made, so a damaged header cannot ask for
    // gigabytes.
    if (!in || std::memcmp(magic, kMagic, 4) != 0 || length == 0 || length > kMaxBytes)
        return refuse("not a program file");
    std::vector<char> data(length);
    in.read(data.data(), std::streamsize(length));
    if (std::size_t(in.gcount()) != length) return refuse("cut short");
    const GLuint program = glCreateProgram();
    glProgramBinary(program, GLenum(format), data.data(), GLsizei(length));
    GLint ok = 0;
    // glProgramBinary reports a refusal through the link status, just as a failed link does.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return refuse("the driver refused it");
    }
    return program;
}

void ProgramCache::store(const std::string& vertex, const std::string& fragment, GLuint program) {
    if (!on_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The same limit as in load, so nothing is written that load would reject for its size.
    if (length <= 0 || std::uint32_t(length) > kMaxBytes) return;
    std::vector<char> data(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, data.data());
    if (written <= 0) return;
    // Written aside and renamed, so a run cut short never leaves half a file.
    const std::filesystem::path file = fileFor(vertex, fragment);
    std::filesystem::path part = file;
    part += ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::uint32_t f = format, n = std::uint32_t(written);
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&f), sizeof f);
        out.write(reinterpret_cast<const char*>(&n), sizeof n);
        out.write(data.data(), written);
        if (!out) {
            if (!complained_)
                log::info("Shader programs are not kept between runs: cannot write " + part.string());
            complained_ = true;
            // This stops loads as well as stores for the rest of the run.
            on_ = false;
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    // A failed rename is not logged; without the file, the next run simply compiles this program
    // again.
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace kd::app
