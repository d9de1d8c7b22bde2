#include "app/WindowApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/AutoQuality.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/FrameTargets.h"
#include "app/GameSession.h"
#include "app/LoadingFrame.h"
#include "app/ProgramCache.h"
#include "app/QualityProbe.h"
#include "app/RunRecording.h"
#include "app/SceneRenderer.h"
#include "app/UiRenderer.h"
#include "content/Install.h"
#include "content/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace kd::app {

namespace {

int noDisplay(const char* detail) {
    std::fprintf(
        stderr,
        "kickduel: no display to open a window on (%s); to play without one, run: kickduel --headless "
        "--autoplay\n",
        detail);
    return 1;
}

// SDL, its image and font parts, torn down in reverse.
struct SdlSession {
    bool video = false, ttf = false, img = false;
    ~SdlSession() {
        if (img) IMG_Quit();
        if (ttf) TTF_Quit();
        if (video) SDL_Quit();
    }
};

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

bool savePng(const std::vector<std::uint8_t>& rgba, int w, int h, const std::filesystem::path& file,
             std::string& why) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        why = IMG_GetError();
        return false;
    }
    return true;
}

// A tap that lands on no interface control: the centre of the screen, or the nearest free point
// on a coarse grid around it.
std::optional<glm::vec2> freePoint(Engine& engine) {
    const glm::vec2 size = engine.input().screenSize();
    std::vector<UiHit> hits;
    const glm::vec2 centre = size * 0.5f;
    for (int ring = 0; ring < 12; ++ring) {
        const float step = std::min(size.x, size.y) * 0.04f * float(ring);
        const int n = ring == 0 ? 1 : 8 * ring;
        for (int k = 0; k < n; ++k) {
            const float a = 6.2831853f * float(k) / float(n);
            const glm::vec2 p = centre + glm::vec2(std::cos(a), std::sin(a)) * step;
            if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) continue;
            raycastAll(engine, p, hits);
            if (hits.empty()) return p;
        }
    }
    return std::nullopt;
}

struct PointerState {
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool mouseDown = false;
    bool syntheticDown = false;  // a Space or autoplay tap, released after the frame
};

void handleEvent(const SDL_Event& ev, Engine& engine, PointerState& ps, bool& spaceTap) {
    Input& in = engine.input();
    int winW = 1, winH = 1;
    switch (ev.type) {
        case SDL_QUIT:
            engine.requestQuit();
            break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_ESCAPE)
                engine.requestQuit();
            else if (ev.key.keysym.sym == SDLK_SPACE && !ev.key.repeat)
                spaceTap = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || ps.fingerDown)
                break;
            ps.mouseDown = true;
            in.pressPointer({float(ev.button.x), float(ev.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !ps.mouseDown)
                break;
            ps.mouseDown = false;
            in.movePointer({float(ev.button.x), float(ev.button.y)});
            in.releasePointer();
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || ps.fingerDown || ps.syntheticDown) break;
            in.movePointer({float(ev.motion.x), float(ev.motion.y)});
            break;
        case SDL_FINGERDOWN:
            if (ps.fingerDown || ps.mouseDown) break;  // only the first touch is the pointer
            ps.fingerDown = true;
            ps.finger = ev.tfinger.fingerId;
            SDL_GetWindowSize(SDL_GetWindowFromID(ev.tfinger.windowID), &winW, &winH);
            in.pressPointer({ev.tfinger.x * float(winW), ev.tfinger.y * float(winH)});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!ps.fingerDown || ev.tfinger.fingerId != ps.finger) break;
            SDL_GetWindowSize(SDL_GetWindowFromID(ev.tfinger.windowID), &winW, &winH);
            in.movePointer({ev.tfinger.x * float(winW), ev.tfinger.y * float(winH)});
            if (ev.type == SDL_FINGERUP) {
                ps.fingerDown = false;
                in.releasePointer();
            }
            break;
        default:
            break;
    }
}

// The level frames are drawn at: --quality for this run, else the stored choice; auto picks by the
// display (see AutoQuality.h), except in a screenshot, which is always drawn the same way: auto
// means high there. Logged once.
RenderQuality& chooseQuality(const Options& o, Engine& engine, SDL_Window* window) {
    RenderQuality& q = RenderQuality::of(engine);
    bool unreadable = false;
    const QualityChoice stored = RenderQuality::stored(engine.store(), &unreadable);
    if (unreadable && !o.quality)
        log::info("The stored drawing quality is not one of auto, low, medium, high; using auto");
    q.setChoice(o.quality.value_or(stored));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    std::string why;
    if (o.screenshot) {
        q.setAutoLevel(DrawQuality::High);
        why = "a screenshot";
    } else {
        double probeMs = -1.0;
        if (q.choice() == QualityChoice::Auto && !isSoftwareRenderer(name)) {
            glm::ivec2 size;
            SDL_GL_GetDrawableSize(window, &size.x, &size.y);
            probeMs = timeQualityProbe(size);
        }
        const AutoChoice a = autoQuality(name, probeMs);
        q.setAutoLevel(a.level);
        why = a.reason;
    }
    std::string line = std::string("Drawing quality ") + drawQualityName(q.level());
    if (q.choice() == QualityChoice::Auto)
        line += " (auto: " + why + ")";
    else
        line += std::string(" (chosen") + (o.quality ? " on the command line" : " in the settings") + ")";
    log::info(line);
    return q;
}

}  // namespace

// Scripted clicks (--click): each goes into SDL's queue as a left button press and release at its
// frame, so it takes the path a real click takes; a few frames later one line says whether the
// player's fighter started a kick from it.
class ClickReport {
public:
    explicit ClickReport(const std::vector<ScriptedClick>& clicks) : clicks_(clicks) {}

    void push(int frame) const {
        for (const ScriptedClick& c : clicks_) {
            if (c.frame != frame) continue;
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event ev{};
                ev.type = type;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                ev.button.clicks = 1;
                ev.button.x = c.x;
                ev.button.y = c.y;
                SDL_PushEvent(&ev);
            }
        }
    }

    void watch(int frame) {
        if (clicks_.empty()) return;
        const Gamemanager* gm = Gamemanager::Instance();
        const bool kicking = gm && gm->Player && gm->Player->Isactionstarted;
        if (kicking && !wasKicking_) kickStarted_ = frame;
        wasKicking_ = kicking;
        for (const ScriptedClick& c : clicks_)
            if (frame == c.frame + kWatchFrames) {
                const bool kicked = kickStarted_ >= c.frame && kickStarted_ <= frame;
                std::printf("click %d %d,%d %s\n", c.frame, c.x, c.y, kicked ? "kick" : "no kick");
                std::fflush(stdout);
            }
    }

private:
    static constexpr int kWatchFrames = 5;  // the kick starts a frame or two after the tap
    std::vector<ScriptedClick> clicks_;
    bool wasKicking_ = false;
    int kickStarted_ = -1;
};

int runWindow(const Options& given) {
    RunRecording run;
    Options o = given;
    if (!run.prepare(o)) return kUsageExit;
    // An empty value names no display either (SDL would then try a driver of its own choosing).
    const auto named = [](const char* var) {
        const char* v = std::getenv(var);
        return v && *v;
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER"))
        return noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");

    SDL_SetMainReady();
    // Touches are handled as touches; no mouse events made from them, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlSession sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    sdl.video = true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "kickduel: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    sdl.ttf = true;
    IMG_Init(IMG_INIT_PNG);
    sdl.img = true;

    const bool screenshot = o.screenshot.has_value();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // No samples in the window itself: the scene is multisampled in a picture of its own when the
    // quality asks for it, so the quality can be chosen once the window is open.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    GlWindow win;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (screenshot ? SDL_WINDOW_HIDDEN : 0);
    win.window =
        SDL_CreateWindow("kickduel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (!win.window) return noDisplay(SDL_GetError());
    win.context = SDL_GL_CreateContext(win.window);
    if (!win.context) {
        std::fprintf(stderr, "kickduel: cannot create an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return 1;
    }
    if (epoxy_gl_version() < 33) {
        std::fprintf(stderr, "kickduel: OpenGL 3.3 is needed, this display offers %d.%d\n",
                     epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return 1;
    }
    SDL_GL_SetSwapInterval(screenshot ? 0 : 1);
    glEnable(GL_MULTISAMPLE);

    FrameReport report(o.frameReport);
    if (!screenshot) {
        // The first frame goes up at once; everything else is made behind it.
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(win.window, &size.x, &size.y);
        drawLoadingFrame(size);
        SDL_GL_SwapWindow(win.window);
        report.presented({}, "loading");
    }

    int exitCode = 0;
    {
        auto session = GameSession::open(o, /*withSound=*/!screenshot, run.replaying());
        if (!session) return 1;  // the data directory could not be prepared; the line says why
        Engine& engine = session->engine();

        RenderQuality& quality = chooseQuality(o, engine, win.window);
        ProgramCache programs(session->dataDirectory() / "shader-cache");
        SceneRenderer scene;
        UiRenderer ui;
        SceneTarget sceneTarget(&programs);
        std::string err;
        if (!scene.init(quality.level(), err, &programs) || !ui.init(err, &programs)) {
            std::fprintf(stderr, "kickduel: the renderer cannot start: %s\n", err.c_str());
            return 1;
        }
        PictureTarget target;
        if (screenshot && !target.create(1280, 720)) {
            std::fprintf(stderr, "kickduel: cannot make an offscreen picture for the screenshot\n");
            return 1;
        }
        if (!run.start(o, engine)) return 1;
        // With --autoplay the bot plays match after match in the window until it is closed; either
        // way each match is reported once its arena has been left.
        content::Autoplay bot(engine);
        const std::string first = o.scene.value_or(content::kStartScene);
        if (engine.scenes().indexOf(first) < 0) {
            std::fprintf(stderr, "kickduel: there is no scene named '%s'\n", first.c_str());
            return kUsageExit;
        }
        bot.startGame(first);
        ClickReport clicks(o.clicks);
        DrawQuality drawn = quality.level();

        // Scripted runs step once per presented frame, so frame numbers mean the same on any
        // machine; play paces its steps by the wall clock.
        const bool scripted = screenshot || o.frames > 0 || !o.clicks.empty() || run.replaying();
        FramePacer pacer;
        PointerState pointer;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        bool done = false;
        bool spaceTap = false;  // kept until a step takes it
        for (int frame = 1; !done && !engine.quitRequested();) {
            clicks.push(frame);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) handleEvent(ev, engine, pointer, spaceTap);
            if (engine.quitRequested()) break;

            glm::ivec2 drawable;
            glm::vec2 screen;
            if (screenshot) {
                drawable = {target.width(), target.height()};
                screen = glm::vec2(drawable);
            } else {
                int w = 1, h = 1;
                SDL_GetWindowSize(win.window, &w, &h);
                SDL_GL_GetDrawableSize(win.window, &drawable.x, &drawable.y);
                screen = {float(w), float(h)};
            }
            engine.input().setScreenSize(screen);

            const Uint64 now = SDL_GetPerformanceCounter();
            const double realDt = double(now - last) / freq;
            last = now;
            const int steps = scripted ? 1 : pacer.due(realDt);
            for (int k = 0; k < steps && !done; ++k, ++frame) {
                // Space taps the arena, never a control: press at a free point, let go after the frame.
                if (spaceTap && !pointer.mouseDown && !pointer.fingerDown) {
                    if (const auto p = freePoint(engine)) {
                        engine.input().pressPointer(*p);
                        pointer.syntheticDown = true;
                    }
                    spaceTap = false;
                }
                if (o.autoplay) bot.beforeFrame();
                run.beforeFrame(engine);
                engine.step(float(FramePacer::kStep));
                if (!run.afterFrame(engine)) {
                    exitCode = kReplayPartedExit;
                    done = true;
                }
                if (pointer.syntheticDown) {
                    engine.input().releasePointer();
                    pointer.syntheticDown = false;
                }
                clicks.watch(frame);
                if (const auto record = bot.afterFrame()) {
                    std::printf("%s\n", record->line().c_str());
                    std::fflush(stdout);
                }
                if (engine.quitRequested() || run.replayFinished(engine) ||
                    (o.frames > 0 && frame >= o.frames))
                    done = true;
            }
            if (engine.quitRequested() && !done) break;

            // A screenshot needs only its last frame drawn; the frames before it only advance the game.
            if (screenshot && !done) continue;
            const DrawQuality level = quality.level();
            if (level != drawn) {
                log::info(std::string("Drawing quality now ") + drawQualityName(level));
                drawn = level;
            }
            sceneTarget.begin(level, drawable, screenshot ? target.framebuffer() : 0);
            scene.render(engine, drawable, level);
            // Handed to the driver now: a software rasterizer draws the scene on its other threads
            // while this one lays out the interface.
            glFlush();
            sceneTarget.finish();
            ui.render(engine, screen, drawable);

            if (screenshot) {
                std::string why;
                if (!savePng(target.read(), target.width(), target.height(), *o.screenshot, why)) {
                    std::fprintf(stderr, "kickduel: cannot write the screenshot %s: %s\n",
                                 o.screenshot->string().c_str(), why.c_str());
                    exitCode = 1;
                }
                break;
            }
            SDL_GL_SwapWindow(win.window);
            DrawCounts counts = scene.counts();
            counts += ui.counts();
            counts += {sceneTarget.draws(), sceneTarget.draws()};
            report.presented(counts, drawQualityName(level));
        }
        report.finish();
        if (const auto end = run.finish(engine)) {
            std::printf("%s\n", end->c_str());
            std::fflush(stdout);
        }
    }  // the session goes first: the engine is destroyed and its store commits the last writes
    return exitCode;
}

}  // namespace kd::app
