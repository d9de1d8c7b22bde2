/*
 * Finds out whether the desktop wants less motion by asking two sources in turn: KDE's settings
 * file, then GNOME's gsettings program. Each raw text goes through its own parser, which answers
 * yes, no or nothing usable. One yes is enough; a no from KDE does not end the search, and silence
 * from both counts as no.
 */
#include "app/DesktopMotion.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/RegularFile.h"
#include "engine/log/Log.h"

extern char** environ;

namespace kd::app {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The first line gsettings prints for GNOME's animation switch, or "" when it cannot be asked.
std::string askGnome() {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its answer into the pipe as its standard output; its error text is thrown
    // away, so a failing gsettings leaves nothing on the terminal.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "gsettings", get[] = "get", schema[] = "org.gnome.desktop.interface",
         key[] = "enable-animations";
    char* argv[] = {program, get, schema, key, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own writing end before it reads: while that stays open, read()
    // would never report the end of the output.
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buf[64];
        // Reading stops at the end of the output or once 256 bytes are there; the last read may
        // carry the text a little past that.
        ssize_t n;
        while (text.size() < 256 && (n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
        int status = 0;
        // Waiting reaps the child, so no zombie stays behind, and gives its exit status: text from
        // a run that failed is not an answer.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
    }
    close(out[0]);
    return text;
}

}  // namespace

std::optional<bool> gnomeAnswerPrefersReduced(std::string_view s) {
    s = trimmed(s);
    if (s == "false") return true;
    if (s == "true") return false;
    return std::nullopt;
}

// Walks the text line by line and keeps the last usable value: a factor of 0 gives true, 0.5 gives
// false, and no such line in the [KDE] group gives nullopt.
std::optional<bool> kdeGlobalsPreferReduced(std::string_view text) {
    bool inKde = false;
    std::optional<bool> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[')) {
            // Another group's header, even one that merely begins with [KDE], ends the group.
            inKde = line == "[KDE]";
            continue;
        }
        if (!inKde || !line.starts_with("AnimationDurationFactor")) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Copied into a string because strtod needs a terminating zero, which a view into the file
        // does not have.
        const std::string value(trimmed(line.substr(eq + 1)));
        char* stop = nullptr;
        const double factor = std::strtod(value.c_str(), &stop);
        // No number at all, or something left after it as in "0x1z", makes the line count for
        // nothing; an earlier value then stands.
        if (stop == value.c_str() || *stop != '\0') continue;
        found = factor <= 0.0;
    }
    return found;
}

bool desktopPrefersReducedMotion() {
    std::filesystem::path config;
    // A variable that is set but empty counts as unset, so the search falls back to ~/.config.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        config = x;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    if (!config.empty()) {
        std::string text, why;
        if (readRegularFile(config / "kdeglobals", 256 * 1024, text, why) == FileRead::Read)
            if (const auto kde = kdeGlobalsPreferReduced(text); kde && *kde) {
                log::info("The desktop asks for reduced motion (KDE's animation speed)");
                return true;
            }
    }
    if (const auto gnome = gnomeAnswerPrefersReduced(askGnome()); gnome && *gnome) {
        log::info("The desktop asks for reduced motion (GNOME's animations are off)");
        return true;
    }
    return false;
}

}  // namespace kd::app
