// kickduel in the browser: the page's canvas as the window (WebGL 2), the same renderer, audio,
// input and game as the desktop, one frame per animation frame of the browser. There are no
// threads: the browser calls frame() from its own loop; the game steps fixed 1/60 s frames, as many
// as the wall clock says are due (app/FramePacer.h), and renders once.
//
// The page's address may carry options, as the command line does on the desktop:
//   index.html?seed=5&scene=Levelentry&autoplay
// The console reaches the game through window.kickduel (kickduel.progress(), .screen(), .stats()).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoQuality.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/FramePacer.h"
#include "app/FrameTargets.h"
#include "app/GameStart.h"
#include "app/InputMeaning.h"
#include "app/PlatformFrame.h"
#include "app/PointerInput.h"
#include "app/QualityProbe.h"
#include "app/SceneRenderer.h"
#include "app/UiRenderer.h"
#include "app/audio/SdlMixer.h"
#include "app/web/BrowserStore.h"
#include "app/web/FrameStats.h"
#include "app/web/ScreenReport.h"
#include "app/web/WebServices.h"
#include "content/Install.h"
#include "content/data/DataError.h"
#include "content/start/StartScenes.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/progression/Progresslisting.h"

// The page's address options as command-line words ("?seed=5&autoplay" → --seed 5 --autoplay),
// one a line.
// clang-format off
EM_JS(char*, kd_page_options, (), {
    var words = [];
    new URLSearchParams(window.location.search).forEach(function(value, key) {
        words.push("--" + key);
        if (value != "") words.push(value);
    });
    var text = words.join("\n");
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
// clang-format on

// The page shows what stops the game from starting (it would otherwise only be in the console).
// clang-format off
EM_JS(void, kd_page_failed, (const char* why), {
    if (Module.kdFailed) Module.kdFailed(UTF8ToString(why));
});
// clang-format on

// The renderer's own name where the browser gives it (it names its WebGL "WebKit WebGL" otherwise).
// clang-format off
EM_JS(char*, kd_renderer_name, (), {
    var gl = GLctx;
    var name = "";
    try {
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    } catch (e) {
    }
    name = String(name || "");
    var n = lengthBytesUTF8(name) + 1;
    var p = _malloc(n);
    stringToUTF8(name, p, n);
    return p;
});
// clang-format on

// What the page says of the browser's prefers-reduced-motion: 1 for reduce.
// clang-format off
EM_JS(int, kd_page_prefers_reduced_motion, (), {
    return Module.kdPrefersReducedMotion && Module.kdPrefersReducedMotion() ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, kd_page_ready, (), {
    if (Module.kdReady) Module.kdReady();
});
// clang-format on

// The screen's safe-area insets (CSS px: left, top, right, bottom), as the page's probe element
// reads them from the browser; zeros where there is no notch or home bar.
// clang-format off
EM_JS(void, kd_page_insets, (float* out), {
    var probe = document.getElementById("safe-area");
    var s = probe ? getComputedStyle(probe) : null;
    var sides = ["left", "top", "right", "bottom"];
    for (var i = 0; i < 4; i++) {
        var v = s ? parseFloat(s.getPropertyValue("padding-" + sides[i])) : 0;
        HEAPF32[(out >> 2) + i] = isFinite(v) ? v : 0;
    }
});
// clang-format on

namespace kd::app {

namespace {

std::vector<std::string> pageOptions() {
    char* text = kd_page_options();
    std::vector<std::string> words;
    std::string word;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    if (text[0]) words.push_back(word);
    std::free(text);
    return words;
}

// The page only offers what makes sense in a browser: no files, no headless runs, no scripts.
std::string refusedOption(const Options& o) {
    if (o.headless) return "headless";
    if (o.screenshot) return "screenshot";
    if (o.frames > 0) return "frames";
    if (o.record) return "record";
    if (o.replay) return "replay";
    if (o.progress) return "progress (use kickduel.progress() in the console)";
    if (o.resetProgress) return "reset-progress (use kickduel.resetProgress() in the console)";
    if (o.dataDir) return "data-dir";
    if (o.caFile) return "ca-file";
    if (!o.clicks.empty()) return "click";
    if (o.matches) return "matches";
    return "";
}

int fail(const std::string& why) {
    std::fprintf(stderr, "kickduel: %s\n", why.c_str());
    kd_page_failed(why.c_str());
    return 1;
}

// The page's one game: what the browser's loop and the console's calls reach.
struct WebGame {
    Options options;
    std::unique_ptr<Engine> engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SceneRenderer scene;
    UiRenderer ui;
    SceneTarget sceneTarget;  // the scene's picture at the drawing quality (app/FrameTargets.h)
    DrawQuality drawn = DrawQuality::High;
    std::unique_ptr<drivers::Autoplay> bot;
    std::unique_ptr<FrameLoop> loop;  // the outer frame, as the window and the headless run step it
    FramePacer pacer;
    PointerState pointer;
    FrameStats stats;
    double lastFrame = 0.0;
    // The scene's pixels per CSS pixel at most: a phone's 3x screen costs more than twice what 2x
    // does for a picture few can tell apart; the interface is drawn at the screen's own ratio.
    float scenePixelRatioCap = 2.0f;
};

// The share of the canvas's width and height the scene is drawn at.
float sceneShare(const WebGame& g, int cssWidth, int drawableWidth) {
    if (cssWidth <= 0 || drawableWidth <= 0) return 1.0f;
    return std::min(1.0f, g.scenePixelRatioCap * float(cssWidth) / float(drawableWidth));
}

// The page has one game; the browser's loop and the console's entry points find it here. It lives
// as long as the page (the browser never returns from the loop).
std::unique_ptr<WebGame> game;

void frame() {
    WebGame& g = *game;
    Engine& engine = *g.engine;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if ((ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) && nameForChoice(ev, engine)) continue;
        if (ev.type == SDL_KEYDOWN) {
            // As on the desktop, but the page's fullscreen key is the browser's, and it is never quit
            // from inside (closing the tab ends it; the store is saved).
            if (const auto m = keyMeaning(ev.key, InputBindings::of(engine)))
                applyMeaning(engine, g.pointer, *m);
        } else {
            handlePointerEvent(ev, engine, g.pointer, /*deaf=*/false);
        }
    }
    const ScreenSizes sizes = readScreenSizes(g.window, engine);
    float insets[4] = {0, 0, 0, 0};
    kd_page_insets(insets);
    engine.input().setSafeInsets({insets[0], insets[1], insets[2], insets[3]});

    const double now = emscripten_get_now();
    const double wall = g.lastFrame > 0.0 ? (now - g.lastFrame) / 1000.0 : FramePacer::kStep;
    g.lastFrame = now;
    const int steps = g.pacer.due(wall);
    bool unfinished = false;  // the last step switched a scene in: not a frame to show
    for (int k = 0; k < steps; ++k) {
        const FrameOutcome outcome = stepWithTap(*g.loop, engine, g.pointer);
        unfinished = outcome.switched;
        if (outcome.match) std::printf("%s\n", outcome.match->line().c_str());
    }
    const double stepped = emscripten_get_now();
    // The canvas keeps the last picture while a scene builds in.
    if (steps > 0 && !unfinished) {
        const DrawQuality level = RenderQuality::of(engine).level();
        if (level != g.drawn) {
            log::info(std::string("Drawing quality now ") + drawQualityName(level));
            g.drawn = level;
        }
        g.scene.render(engine,
                       g.sceneTarget.begin(level, sizes.drawable, 0,
                                           sceneShare(g, int(sizes.screen.x), sizes.drawable.x)),
                       level);
        g.sceneTarget.finish();
        g.ui.render(engine, sizes.screen, sizes.drawable);
    }
    g.stats.frameDone(now, stepped, emscripten_get_now(), steps, engine.activeSceneName());
}

int startPage() {
    auto parsed = parseCommandLine(pageOptions());
    if (!parsed.ok()) return fail(parsed.error);
    if (const std::string refused = refusedOption(parsed.options); !refused.empty())
        return fail("the page does not take the option " + refused);

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    if (TTF_Init() != 0) return fail(std::string("no font renderer: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // No samples of the canvas's own: the drawing quality decides how the scene is smoothed.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    game = std::make_unique<WebGame>();
    WebGame& g = *game;
    g.options = parsed.options;
    // The page's style sizes the canvas; SDL follows it (and the device's pixel ratio).
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    g.window = SDL_CreateWindow("kickduel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                std::max(1, int(cssW)), std::max(1, int(cssH)),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) return fail(std::string("no canvas: ") + SDL_GetError());
    g.context = SDL_GL_CreateContext(g.window);
    if (!g.context) {
        // The driver's words are for the console; the page says what a player can do about it.
        std::fprintf(stderr, "kickduel: no WebGL 2 context: %s\n", SDL_GetError());
        return fail(
            "this browser gives it no WebGL 2. Try another browser, or turn on graphics acceleration "
            "in this one's settings");
    }

    g.engine = std::make_unique<Engine>(std::make_unique<BrowserStore>(kProgressEntry));
    Engine& engine = *g.engine;
    try {
        // The address's --prefer-reduced-motion wins over the browser's own setting.
        startGame(engine, g.options, kDataRoot, kd_page_prefers_reduced_motion() != 0, [&](Engine& e) {
            addSdlMixer(e);
            installWebServices(e, g.options);
            checkStoredBindings(e);
        });
    } catch (const content::DataError& e) {
        log::error(e.what());
        return fail(std::string("the game's data is not right, so it does not start: ") + e.what());
    }
    std::string err;
    // Auto by the renderer's unmasked name where the browser tells it, and on what looks like a GPU
    // by the start-up timing too (at the scene's capped size), which gives a hidden software one away.
    char* rendererName = kd_renderer_name();
    const std::string renderer = rendererName;
    std::free(rendererName);
    g.drawn = chooseQuality(engine, g.options.quality, renderer, false, [&] {
                  glm::ivec2 size;
                  int w = 1, h = 1;
                  SDL_GetWindowSize(g.window, &w, &h);
                  SDL_GL_GetDrawableSize(g.window, &size.x, &size.y);
                  return timeQualityProbe(glm::ivec2(glm::vec2(size) * sceneShare(g, w, size.x)));
              }).level();
    if (!g.scene.init(g.drawn, err) || !g.ui.init(kDataRoot, err))
        return fail("the renderer cannot start: " + err);
    const std::string first = g.options.scene.value_or(content::kStartScene);
    if (engine.scenes().indexOf(first) < 0) return fail("there is no scene named '" + first + "'");
    g.bot = std::make_unique<drivers::Autoplay>(engine);
    g.bot->setWeakKicks(g.options.weakKicks);
    g.bot->startGame(first);
    g.loop = std::make_unique<FrameLoop>(engine, *g.bot, g.options.autoplay);
    kd_page_ready();
    emscripten_set_main_loop(frame, 0, /*simulate_infinite_loop=*/1);
    return 0;
}

}  // namespace

}  // namespace kd::app

// The console's and the page's entry points.
namespace {
bool running() {
    return kd::app::game && kd::app::game->engine;
}
}  // namespace

extern "C" {

// The screen as the player sees it (app/web/ScreenReport.h); the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* kd_screen() {
    const std::string s = running() ? kd::app::screenReport(*kd::app::game->engine) : "{}";
    return strdup(s.c_str());
}

// Start-up and frame times (app/web/FrameStats.h); the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* kd_stats() {
    const std::string s = running() ? kd::app::game->stats.json() : "{}";
    return strdup(s.c_str());
}

// Every stored key as "key = value", one a line, as `kickduel --progress` prints them.
EMSCRIPTEN_KEEPALIVE char* kd_progress() {
    std::string s;
    if (running())
        for (const auto& [key, value] : Listprogress(kd::app::game->engine->store()))
            s += key + " = " + value + "\n";
    return strdup(s.c_str());
}

// The most pixels per CSS pixel the scene is drawn at (the console's kickduel.scenePixelRatio).
EMSCRIPTEN_KEEPALIVE void kd_scene_pixel_ratio(float cap) {
    if (running() && cap >= 0.25f && cap <= 8.0f) kd::app::game->scenePixelRatioCap = cap;
}

// The page's "Tap to play" cover took a tap and went away: a second tap of a double tap is not
// for the controls the cover uncovered.
EMSCRIPTEN_KEEPALIVE void kd_tap_taken_above() {
    if (running()) kd::noteTapTakenAbove(*kd::app::game->engine);
}

// The page is being hidden (another tab, the phone locked, the tab closed): whatever is written
// goes to storage now.
EMSCRIPTEN_KEEPALIVE void kd_page_hidden() {
    if (running()) kd::app::game->engine->store().commit();
}

}  // extern "C"

int main() {
    return kd::app::startPage();
}
