#pragma once
// The diagnostic log: standard error and, once a data directory is known, a rotated
// kickduel.log there. The game's lines are its own texts, written exactly; tests capture them.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kd::log {

// Every line is made printable first (engine/log/Printable.h).
void info(std::string_view text);
void error(std::string_view text);
// An error line for the log file (and captures) only: the user has its one line from say().
void errorOffTerminal(std::string_view text);
// The program's own line to the user on standard error, "kickduel: <line>", made printable the same
// way: the command line's refusals and the run's last word.
void say(std::string_view line);

// Adds the rotating file (a few MiB at most) in `directory`; false (and a line) when it cannot.
// Opening the same one again changes nothing.
bool openFile(const std::filesystem::path& directory);
// Quiet standard error (headless runs that print their own lines); the file still gets everything.
void setStderrLevelErrorOnly(bool onlyErrors);
// Nothing on standard error (the fuzz targets, which log millions of refusals).
void setStderrQuiet();

struct Line {
    bool isError;
    std::string text;
};

// Collects every line written while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> lines() const;
    bool contains(std::string_view text) const;      // a line exactly equal to text
    std::size_t count(std::string_view text) const;  // lines exactly equal to text
    void clear();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace kd::log
