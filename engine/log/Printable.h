#pragma once
// Text that came from a file or the network, made safe to show: every control character (a line
// break, an escape, a C1 control) and every byte that is not UTF-8 becomes \xNN, so such text can
// neither forge a line of the log nor drive the terminal. The log runs every line through it, and so
// does the one function that writes the program's own lines to the terminal (log::say); a window
// that shows outside text keeps its line breaks (Lines::Keep) and nothing else.
#include <string>
#include <string_view>

namespace kd {

enum class Lines { Escape, Keep };

std::string printable(std::string_view text, Lines lines = Lines::Escape);

}  // namespace kd
