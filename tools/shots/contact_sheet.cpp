// kickduel_contact_sheet OUT.png COLUMNS PICTURE...
// Puts the pictures, each scaled to a fixed width, in a grid of COLUMNS columns with each file's
// name under it, and writes the sheet as a PNG. For looking over a run of tools/shots at a glance.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Only the width is fixed; each picture's height follows from its own proportions.
constexpr int kTileWidth = 320;
constexpr int kGap = 6;
constexpr int kLabel = 18;
// If this font can't be opened, the sheet is still made, without names.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Owns one SDL surface, which may be null, and frees it at the end of the scope. Copying is barred
// because two owners would free the same surface twice.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(SDL_Surface* p) : s(p) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kickduel_contact_sheet OUT.png COLUMNS PICTURE...\n");
        return 2;
    }
    // Text that isn't a number reads as 0, so the range check below catches it too.
    const int columns = std::atoi(argv[2]);
    if (columns < 1 || columns > 32) {
        std::fprintf(stderr, "kickduel_contact_sheet: COLUMNS must be 1 to 32, not '%s'\n", argv[2]);
        return 2;
    }
    // No SDL subsystem is asked for, so no display is needed. IMG_Init returns the formats it
    // loaded, so here 0 means failure, the reverse of the other two calls.
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "kickduel_contact_sheet: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(kFont, 12);

    std::vector<std::string> names;
    // Filled in step with names, so a skipped picture can't shift the labels. These raw surfaces
    // are freed as they are drawn onto the sheet.
    std::vector<SDL_Surface*> tiles;
    int tileHeight = 0;
    for (int i = 3; i < argc; ++i) {
        Surface picture(IMG_Load(argv[i]));
        if (!picture.s) {
            std::fprintf(stderr, "kickduel_contact_sheet: skipping %s: %s\n", argv[i], IMG_GetError());
            continue;
        }
        // A 1280 by 720 picture gives 720 * 320 / 1280 = 180. The outer limit keeps very flat
        // pictures at least one pixel high; the inner one prevents division by zero.
        const int h = std::max(1, picture.s->h * kTileWidth / std::max(1, picture.s->w));
        SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kTileWidth, h, 32, SDL_PIXELFORMAT_RGBA32);
        // Brings palette and other formats to the tile's own pixel layout before scaling.
        Surface converted(SDL_ConvertSurfaceFormat(picture.s, SDL_PIXELFORMAT_RGBA32, 0));
        if (!tile || !converted.s) continue;
        SDL_Rect to{0, 0, kTileWidth, h};
        SDL_BlitScaled(converted.s, nullptr, tile, &to);
        tiles.push_back(tile);
        names.push_back(std::filesystem::path(argv[i]).filename().string());
        tileHeight = std::max(tileHeight, h);
    }
    if (tiles.empty()) {
        std::fprintf(stderr, "kickduel_contact_sheet: no picture could be read\n");
        return 1;
    }
    // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows. With fewer pictures than
    // columns, the sheet narrows to fit them.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    const int cols = std::min(columns, int(tiles.size()));
    const int cellW = kTileWidth + kGap, cellH = tileHeight + kLabel + kGap;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + kGap, rows * cellH + kGap, 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(sheet.s, nullptr, SDL_MapRGBA(sheet.s->format, 30, 30, 36, 255));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // With 3 columns and tiles 180 high, picture 4 falls in column 1, row 1, at x = 6 + 326 =
        // 332 and y = 6 + 204 = 210.
        const int x = kGap + int(i) % columns * cellW, y = kGap + int(i) / columns * cellH;
        SDL_Rect at{x, y, kTileWidth, tiles[i]->h};
        SDL_BlitSurface(tiles[i], nullptr, sheet.s, &at);
        if (font) {
            Surface label(TTF_RenderUTF8_Blended(font, names[i].c_str(), SDL_Color{230, 230, 235, 255}));
            if (label.s) {
                // Measured from the tallest tile, not this one, so the names in a row line up.
                SDL_Rect l{x + 2, y + tileHeight + 2, label.s->w, label.s->h};
                SDL_BlitSurface(label.s, nullptr, sheet.s, &l);
            }
        }
        SDL_FreeSurface(tiles[i]);
    }
    // The result is kept until after the cleanup. Skipped pictures don't affect the exit code as
    // long as one was read.
    const int rc = IMG_SavePNG(sheet.s, argv[1]);
    if (rc != 0)
        std::fprintf(stderr, "kickduel_contact_sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    if (font) TTF_CloseFont(font);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc == 0 ? 0 : 1;
}
