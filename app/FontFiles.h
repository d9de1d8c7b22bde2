#pragma once
// Which font files the interface draws with, found through fontconfig: League Spartan for captions
// and numbers, DejaVu Sans for small text. A face fontconfig cannot find is taken from the other
// family, then from the fonts bundled in the data root's fonts/ folder; with none at all the error
// names what to install.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kd::app {

struct FontFiles {
    std::string caption, captionBold, body, bodyBold;
};

struct FontSearch {
    std::filesystem::path dataRoot;  // its fonts/ holds the bundled faces
    // A fontconfig configuration file to use instead of the system's (tests); empty: the system's.
    std::optional<std::filesystem::path> fontconfigFile;
};

struct FontChoice {
    std::optional<FontFiles> files;
    std::vector<std::string> notes;  // one line per face that fell back, for the log
    std::string error;               // when `files` is empty
};

FontChoice findFontFiles(const FontSearch& search);

}  // namespace kd::app
