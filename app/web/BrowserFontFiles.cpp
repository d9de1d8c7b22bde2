// The page has no fontconfig: it carries its four faces in the data root's fonts/ folder of its
// preloaded files (app/web/CMakeLists.txt), at fixed names.
#include <system_error>

#include "app/FontFiles.h"

namespace kd::app {

FontChoice findFontFiles(const FontSearch& search) {
    FontChoice out;
    const std::filesystem::path dir = search.dataRoot / "fonts";
    FontFiles f{(dir / "LeagueSpartan-SemiBold.otf").string(), (dir / "LeagueSpartan-ExtraBold.otf").string(),
                (dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string()};
    for (const std::string* file : {&f.caption, &f.captionBold, &f.body, &f.bodyBold}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*file, ec)) {
            out.error = "the page's font " + *file + " is missing";
            return out;
        }
    }
    out.files = f;
    return out;
}

}  // namespace kd::app
