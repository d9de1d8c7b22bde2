/*
 * All lines go through one spdlog logger, built on first use with a standard error sink; openFile
 * and Capture add their own sinks to it. info and error make the text printable before the logger
 * sees it, while say writes straight to standard error and so reaches neither the file nor a
 * capture. Quieting the terminal changes the level of the stderr sink alone, so the other sinks
 * still get every line. stderrSink is null until logger() has run, which is why the functions that
 * touch it call logger() first.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

#include "engine/log/Printable.h"

namespace kd::log {

struct Capture::Impl : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> lines;
    // Guards lines between a thread that logs and one that reads; the base sink's own mutex covers
    // only calls that arrive through spdlog.
    mutable std::mutex linesMutex;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard<std::mutex> lock(linesMutex);
        // The bare payload is kept, not the formatted line, so contains and count compare with the
        // message alone.
        lines.push_back(
            Line{msg.level >= spdlog::level::err, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace {

std::shared_ptr<spdlog::sinks::sink> stderrSink;

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        stderrSink->set_pattern("[%^%l%$] %v");
        auto l = std::make_shared<spdlog::logger>("kickduel", spdlog::sinks_init_list{stderrSink});
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::info);
        return l;
    }();
    return *instance;
}

}  // namespace

// Lines carry names and texts from files and the network: made printable here, once for every
// sink, so none of them can forge a line or reach the terminal raw.
void info(std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in it stay literal.
    logger().info("{}", printable(text));
}
void error(std::string_view text) {
    logger().error("{}", printable(text));
}

void errorOffTerminal(std::string_view text) {
    logger();
    // Put back below, so a level set by setStderrQuiet or setStderrLevelErrorOnly outlasts this
    // call.
    const spdlog::level::level_enum shown = stderrSink->level();
    stderrSink->set_level(spdlog::level::off);
    logger().error("{}", printable(text));
    stderrSink->set_level(shown);
}

void say(std::string_view line) {
    std::fprintf(stderr, "kickduel: %s\n", printable(line).c_str());
    std::fflush(stderr);
}

bool openFile(const std::filesystem::path& directory) {
    // Opened once per file: a second sink on it would write every line twice.
    static std::filesystem::path opened;
    const std::filesystem::path path = directory / "kickduel.log";
    if (path == opened) return true;
    try {
        // Rotates at 2 MiB and keeps two older files, about 6 MiB in all.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), 2 * 1024 * 1024, 2);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        logger().sinks().push_back(file);
        // Set only once the sink is in place, so a failed attempt can be repeated.
        opened = path;
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        error(std::string("The log file cannot be written in ") + directory.string() + ": " + e.what());
        return false;
    }
}

void setStderrLevelErrorOnly(bool onlyErrors) {
    logger();
    // At trace the sink passes whatever the logger lets through, which is info and above.
    stderrSink->set_level(onlyErrors ? spdlog::level::err : spdlog::level::trace);
}

void setStderrQuiet() {
    logger();
    stderrSink->set_level(spdlog::level::off);
}

Capture::Capture() : impl_(std::make_shared<Impl>()) {
    impl_->set_pattern("%v");
    logger().sinks().push_back(impl_);
}

Capture::~Capture() {
    auto& sinks = logger().sinks();
    // Removes this capture's sink and no other, so captures may overlap and end in any order.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), impl_), sinks.end());
}

std::vector<Line> Capture::lines() const {
    std::lock_guard<std::mutex> lock(impl_->linesMutex);
    return impl_->lines;
}

bool Capture::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t Capture::count(std::string_view text) const {
    std::lock_guard<std::mutex> lock(impl_->linesMutex);
    return static_cast<std::size_t>(std::count_if(impl_->lines.begin(), impl_->lines.end(),
                                                  [&](const Line& l) { return l.text == text; }));
}

void Capture::clear() {
    std::lock_guard<std::mutex> lock(impl_->linesMutex);
    impl_->lines.clear();
}

}  // namespace kd::log
