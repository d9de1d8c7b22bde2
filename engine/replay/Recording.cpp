/*
 * Turns a recorded run into lines of text and back. The single-line functions serve a recorder
 * that writes as the game goes, and writeRecording uses the same ones to merge whole lists by
 * frame. Reading splits the text at line breaks and then at blanks, chooses a branch by the
 * leading words and the word count, and stops at the first line it cannot accept. Writers and
 * reader must change together: escaping keeps blanks out of a word, and the number formats printed
 * here are those the parsers take.
 */
#include "engine/replay/Recording.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <type_traits>

#include "engine/files/RegularFile.h"

namespace kd {

namespace {

constexpr std::string_view kMagic = "kickduel-recording";

// These words are part of the file format. kindOf compares against them when reading, so changing
// one makes existing recordings unreadable.
const char* kindName(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Press:
            return "press";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Release:
            return "release";
        case InputEvent::Kind::Screen:
            return "screen";
        case InputEvent::Kind::Command:
            return "command";
        case InputEvent::Kind::Name:
            return "key";
    }
    return "?";
}

// Command and Name are left out because their lines carry a word instead of two coordinates and
// have their own branches in readRecording. A line such as "frame 5 key 1 2" is therefore refused.
std::optional<InputEvent::Kind> kindOf(std::string_view s) {
    for (auto k : {InputEvent::Kind::Press, InputEvent::Kind::Move, InputEvent::Kind::Release,
                   InputEvent::Kind::Screen})
        if (s == kindName(k)) return k;
    return std::nullopt;
}

// The commands a reader can recognise. A new command needs an entry here as well as a name in
// commandName; with the name alone it would be written but refused on reading.
constexpr UiCommand kCommands[] = {UiCommand::Next, UiCommand::Previous, UiCommand::Up,     UiCommand::Down,
                                   UiCommand::Left, UiCommand::Right,    UiCommand::Submit, UiCommand::Back};

const char* commandName(UiCommand c) {
    switch (c) {
        case UiCommand::Next:
            return "next";
        case UiCommand::Previous:
            return "previous";
        case UiCommand::Up:
            return "up";
        case UiCommand::Down:
            return "down";
        case UiCommand::Left:
            return "left";
        case UiCommand::Right:
            return "right";
        case UiCommand::Submit:
            return "submit";
        case UiCommand::Back:
            return "back";
    }
    return "?";
}

std::optional<UiCommand> commandOf(std::string_view s) {
    for (UiCommand c : kCommands)
        if (s == commandName(c)) return c;
    return std::nullopt;
}

// Shortest text that reads back as the same float.
std::string floatText(float v) {
    // Nine significant digits are enough to bring any finite float back unchanged, which an exact
    // replay of positions depends on.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Padded with zeros to 16 lower-case digits, the one form digest() accepts: 255 becomes
// 00000000000000ff.
std::string hex64(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

// The words of a line, split at single blanks.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    // The test is <= so that a blank at the very end still yields a last, empty word. An option
    // with an empty value is written as "option name " and must split into three words to be read
    // back. Two blanks in a row likewise give an empty word between them, and an empty line gives
    // one empty word.
    while (at <= line.size()) {
        const std::size_t blank = line.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        out.push_back(line.substr(at, end - at));
        if (blank == std::string_view::npos) break;
        at = blank + 1;
    }
    return out;
}

// Reads the whole word as a number of type T, refusing leftovers such as "12x" and values T cannot
// hold. `out` may already be overwritten when the result is false, so callers use it only on
// success.
template <class T>
bool number(std::string_view s, T& out) {
    if (s.empty() || s.size() > 24) return false;
    // The C parsers need a terminating zero, which a string_view into the file's text does not
    // have.
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    if constexpr (std::is_same_v<T, float>) {
        out = std::strtof(text.c_str(), &end);
    } else if constexpr (std::is_signed_v<T>) {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    } else {
        // strtoull accepts a minus sign and wraps the value round, so "-1" would otherwise read as
        // the largest unsigned number.
        if (text[0] == '-') return false;
        const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
        if (v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    }
    return errno == 0 && end == text.c_str() + text.size();
}

// strtof also understands "nan" and "inf", which number() lets through as floats; they are stopped
// here.
bool position(float v) {
    return std::isfinite(v) && std::fabs(v) <= Recording::kMaxPosition;
}

bool digest(std::string_view s, std::uint64_t& out) {
    // Sixteen hex digits fill exactly 64 bits, so the conversion cannot overflow and errno needs
    // no look.
    if (s.size() != 16) return false;
    const std::string text(s);
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 16);
    // strtoull alone would also take a sign, leading blanks, an 0x prefix or capitals; the
    // character test leaves only the form hex64 writes.
    return end == text.c_str() + text.size() &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string percentEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and pass the <=
        // 0x20 test. As unsigned they are copied unchanged, so UTF-8 text stays readable in the
        // file.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == '%' || u == 0x7f) {
            out += '%';
            // High half first, then low: a blank is 0x20 and becomes %20, a percent sign is 0x25
            // and becomes %25.
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes percentEscape, and also accepts lower-case digits and escapes of characters that did not
// need one. A percent sign without two hex digits after it gives nullopt.
std::optional<std::string> percentUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%20" has size 3 and passes with i = 0, "%2" has
        // size 2 and fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Steps over the two digits; the loop's own ++i passes the percent sign.
        i += 2;
    }
    return out;
}

std::optional<std::string> Recording::option(std::string_view name) const {
    // Searched from the back, so when a name occurs more than once the last value given wins.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

// The end line holds a count, while the other lines hold frame numbers counted from 0, hence the +
// 1. Without an end line, a last event at frame 130 and a last check at 119 give 131 frames. Using
// back() relies on each list being in frame order, which readRecording enforces; with nothing
// recorded the result is 0.
std::uint64_t Recording::framesToPlay() const {
    if (end) return end->frame;
    std::uint64_t last = 0;
    if (!events.empty()) last = events.back().frame + 1;
    if (!checks.empty()) last = std::max(last, checks.back().frame + 1);
    if (!answers.empty()) last = std::max(last, answers.back().frame + 1);
    return last;
}

std::string recordingHeader(const Recording& r) {
    std::ostringstream out;
    out << kMagic << ' ' << Recording::kFormatVersion << '\n';
    out << "build " << percentEscape(r.build) << '\n';
    out << "seed " << r.seed << '\n';
    for (const auto& [name, value] : r.options)
        out << "option " << percentEscape(name) << ' ' << percentEscape(value) << '\n';
    for (const StoredValue& v : r.progress) {
        // The type is written beside the key so that a text such as "3" comes back as text and not
        // as a number. Any value that is not an int must be a string, or std::get throws.
        if (const int* i = std::get_if<int>(&v.value))
            out << "store int " << percentEscape(v.key) << ' ' << *i << '\n';
        else
            out << "store text " << percentEscape(v.key) << ' '
                << percentEscape(std::get<std::string>(v.value)) << '\n';
    }
    return out.str();
}

std::string recordingEventLine(const Recording::TimedEvent& e) {
    if (e.event.kind == InputEvent::Kind::Command)
        return "frame " + std::to_string(e.frame) + " command " + commandName(e.event.command) + '\n';
    if (e.event.kind == InputEvent::Kind::Name)
        return "frame " + std::to_string(e.frame) + " key " + percentEscape(e.event.name) + '\n';
    // Command and Name have returned above, so the kinds that reach this line are those with a
    // position.
    return "frame " + std::to_string(e.frame) + ' ' + kindName(e.event.kind) + ' ' + floatText(e.event.at.x) +
           ' ' + floatText(e.event.at.y) + '\n';
}

std::string recordingAnswerLine(const Recording::Answer& a) {
    return "answer " + std::to_string(a.frame) + ' ' + std::to_string(a.request) + '\n';
}

std::string recordingCheckLine(const Recording::Check& c) {
    return "check " + std::to_string(c.frame) + ' ' + hex64(c.digest) + '\n';
}

std::string recordingEndLine(const Recording::Check& c) {
    return "end " + std::to_string(c.frame) + ' ' + hex64(c.digest) + '\n';
}

// Merges the three lists, each already in frame order. With events at 120 and 130, an answer at
// 121 and a check at 119, the lines come out as check 119, event 120, answer 121, event 130.
std::string writeRecording(const Recording& r) {
    std::string out = recordingHeader(r);
    // Each frame as a run writes it: its input events, then the answers it was handed, then its check.
    std::size_t e = 0, a = 0, c = 0;
    while (e < r.events.size() || a < r.answers.size() || c < r.checks.size()) {
        // Starts at the largest value so that a list already used up has no say. The loop
        // condition leaves at least one list with an item, so each pass takes the smallest waiting
        // frame and writes something.
        std::uint64_t frame = std::numeric_limits<std::uint64_t>::max();
        if (e < r.events.size()) frame = std::min(frame, r.events[e].frame);
        if (a < r.answers.size()) frame = std::min(frame, r.answers[a].frame);
        if (c < r.checks.size()) frame = std::min(frame, r.checks[c].frame);
        for (; e < r.events.size() && r.events[e].frame == frame; ++e) out += recordingEventLine(r.events[e]);
        for (; a < r.answers.size() && r.answers[a].frame == frame; ++a)
            out += recordingAnswerLine(r.answers[a]);
        for (; c < r.checks.size() && r.checks[c].frame == frame; ++c) out += recordingCheckLine(r.checks[c]);
    }
    if (r.end) out += recordingEndLine(*r.end);
    return out;
}

// Starts from an empty Recording and fills it as lines are accepted, so after a failure `out`
// holds the part before the bad line and should not be used.
bool readRecording(std::string_view text, Recording& out, std::string& why) {
    out = Recording{};
    std::size_t lineNo = 0;
    std::size_t at = 0;
    bool sawMagic = false;
    // Order is checked within each list, not between them, and equal frames are allowed. The three
    // event branches share lastEvent because their events go into one list, where those of the
    // same frame keep the order of the file.
    std::uint64_t lastEvent = 0, lastCheck = 0, lastAnswer = 0;
    const std::string pastTheLastFrame =
        "a frame past " + std::to_string(Recording::kMaxFrames) + ", the longest recording this build plays";
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call.
    auto bad = [&](const std::string& what) {
        why = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            // Cut inside its last line: what is left of the line may read as another number.
            out.cutInALine = true;
            break;
        }
        std::string_view line = text.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        // Blank lines are skipped but have been counted, so reported line numbers match what an
        // editor shows.
        if (line.empty()) continue;
        const auto w = words(line);
        if (!sawMagic) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic || !number(w[1], version))
                return bad("this is not a kickduel recording");
            // Tested apart from the first word, so a recording in another format is reported as
            // that and not as a foreign file.
            if (version != Recording::kFormatVersion)
                return bad("a recording of format " + std::to_string(version) + "; this build reads format " +
                           std::to_string(Recording::kFormatVersion));
            sawMagic = true;
            continue;
        }
        // Only blank lines, and a last piece without a line break, can come after the end line
        // without an error.
        if (out.end) return bad("nothing may follow the end line");
        const std::string_view kind = w[0];
        if (kind == "build" && w.size() == 2) {
            auto b = percentUnescape(w[1]);
            if (!b) return bad("a bad build name");
            out.build = *b;
        } else if (kind == "seed" && w.size() == 2) {
            // The seed is 32 bits wide, so 4294967296 is refused here rather than cut down to 0.
            if (!number(w[1], out.seed)) return bad("a bad seed");
        } else if (kind == "option" && w.size() == 3) {
            auto name = percentUnescape(w[1]), value = percentUnescape(w[2]);
            if (!name || !value) return bad("a bad option");
            out.options.emplace_back(*name, *value);
        } else if (kind == "store" && w.size() == 4 && (w[1] == "int" || w[1] == "text")) {
            auto key = percentUnescape(w[2]);
            if (!key) return bad("a bad stored key");
            if (w[1] == "int") {
                int v = 0;
                if (!number(w[3], v)) return bad("a bad stored number");
                out.progress.push_back({*key, v});
            } else {
                auto v = percentUnescape(w[3]);
                if (!v) return bad("a bad stored text");
                out.progress.push_back({*key, *v});
            }
        } else if (kind == "frame" && w.size() == 4 && w[2] == "command") {
            Recording::TimedEvent e;
            const auto c = commandOf(w[3]);
            if (!number(w[1], e.frame) || !c) return bad("a bad interface command");
            if (e.frame >= Recording::kMaxFrames) return bad(pastTheLastFrame);
            if (e.frame < lastEvent) return bad("events out of frame order");
            e.event.kind = InputEvent::Kind::Command;
            e.event.command = *c;
            lastEvent = e.frame;
            out.events.push_back(e);
        } else if (kind == "frame" && w.size() == 4 && w[2] == "key") {
            Recording::TimedEvent e;
            const auto name = percentUnescape(w[3]);
            // The limit of 64 counts bytes of the decoded name, so an escape such as %20 counts as
            // one.
            if (!number(w[1], e.frame) || !name || name->empty() || name->size() > 64)
                return bad("a bad key name");
            if (e.frame < lastEvent) return bad("events out of frame order");
            e.event.kind = InputEvent::Kind::Name;
            e.event.name = *name;
            lastEvent = e.frame;
            out.events.push_back(e);
        } else if (kind == "frame" && w.size() == 5) {
            Recording::TimedEvent e;
            const auto k = kindOf(w[2]);
            if (!number(w[1], e.frame) || !k || !number(w[3], e.event.at.x) || !number(w[4], e.event.at.y))
                return bad("a bad input event");
            if (e.frame >= Recording::kMaxFrames) return bad(pastTheLastFrame);
            // Runs after number() has accepted the text, so a well-formed but too distant position
            // gets its own message.
            if (!position(e.event.at.x) || !position(e.event.at.y))
                return bad("a position beyond " + floatText(Recording::kMaxPosition));
            if (e.frame < lastEvent) return bad("events out of frame order");
            e.event.kind = *k;
            lastEvent = e.frame;
            out.events.push_back(e);
        } else if (kind == "answer" && w.size() == 3) {
            Recording::Answer a;
            if (!number(w[1], a.frame) || !number(w[2], a.request)) return bad("a bad answer");
            if (a.frame >= Recording::kMaxFrames) return bad(pastTheLastFrame);
            if (a.request >= Recording::kMaxRequests)
                return bad("more than " + std::to_string(Recording::kMaxRequests) + " web requests");
            if (a.frame < lastAnswer) return bad("answers out of frame order");
            lastAnswer = a.frame;
            out.answers.push_back(a);
        } else if ((kind == "check" || kind == "end") && w.size() == 3) {
            Recording::Check c;
            if (!number(w[1], c.frame) || !digest(w[2], c.digest)) return bad("a bad " + std::string(kind));
            // A check names a frame, which must be below kMaxFrames; the end line gives a count,
            // which may equal it. The limit works out at 5184000, so "end 5184000" with its digest
            // is accepted and a check at that frame is not.
            if (c.frame > Recording::kMaxFrames || (kind == "check" && c.frame == Recording::kMaxFrames))
                return bad(pastTheLastFrame);
            if (kind == "end") {
                out.end = c;
            } else {
                if (c.frame < lastCheck) return bad("checks out of frame order");
                lastCheck = c.frame;
                out.checks.push_back(c);
            }
        } else {
            // Words that are known but come in the wrong number also land here. At most 60 bytes
            // of the line are quoted, which keeps the message short when the file is not a
            // recording at all.
            return bad("not a line of a recording: \"" + std::string(line.substr(0, 60)) + "\"");
        }
    }
    if (!sawMagic) {
        // An empty text, or one with no line break, leaves the count at 0; the message should
        // still point at the first line.
        lineNo = 1;
        return bad("this is not a kickduel recording");
    }
    return true;
}

bool loadRecording(const std::filesystem::path& file, Recording& out, std::string& why) {
    std::string text;
    switch (readRegularFile(file, Recording::kMaxFileBytes, text, why)) {
        case FileRead::Read:
            break;
        case FileRead::Missing:
            why = "there is no file " + file.string();
            return false;
        // The reason is the one readRegularFile left in `why`.
        case FileRead::Refused:
            return false;
    }
    if (!readRecording(text, out, why)) {
        why = file.string() + ", " + why;
        return false;
    }
    return true;
}

}  // namespace kd
