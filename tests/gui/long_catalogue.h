#pragma once
// A catalogue as long as a catalogue can be made, with pictures as large as a picture may be, each
// at its own address: what the memory tests give the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kdgui {

namespace fs = std::filesystem;

// One solid picture of w x h, written as PNG (small on disk, large once decoded).
inline void writePicture(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A catalogue of `apps` apps, each with its own four pictures at their own addresses.
inline fs::path longCatalogue(const fs::path& dir, int apps, int w, int h) {
    fs::create_directories(dir);
    const fs::path picture = dir / "picture.png";
    writePicture(picture, w, h);
    std::string xml = "<?xml version=\"1.0\"?>\n<apps>\n";
    for (int i = 0; i < apps; ++i) {
        const std::string n = std::to_string(i);
        std::string v[13] = {"https://apps.example/m" + n,
                             "m" + n + ".png",
                             "1",
                             "5",
                             "Rate us",
                             "",
                             "1",
                             "https://apps.example/a" + n,
                             "a" + n + ".png",
                             "https://apps.example/b" + n,
                             "b" + n + ".png",
                             "https://apps.example/c" + n,
                             "c" + n + ".png"};
        for (int k : {1, 8, 10, 12}) fs::copy_file(picture, dir / v[k]);
        xml += "<app>";
        for (int k = 0; k < 13; ++k)
            xml += "<v" + std::to_string(k) + ">" + v[k] + "</v" + std::to_string(k) + ">";
        xml += "</app>\n";
    }
    std::ofstream(dir / "Apps.xml") << xml << "</apps>\n";
    return dir / "Apps.xml";
}

}  // namespace kdgui
