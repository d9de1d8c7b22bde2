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

#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/PointerInput.h"
#include "app/RunRecording.h"
#include "app/SceneRenderer.h"
#include "app/UiRenderer.h"
#include "content/Install.h"
#include "content/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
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

// An offscreen picture of a fixed size (screenshots): multisampled, resolved for reading.
class OffscreenTarget {
public:
    ~OffscreenTarget() {
        GLuint rb[3] = {color_, depth_, resolveColor_};
        glDeleteRenderbuffers(3, rb);
        GLuint fb[2] = {fbo_, resolve_};
        glDeleteFramebuffers(2, fb);
    }
    bool create(int w, int h) {
        w_ = w;
        h_ = h;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const int samples = std::min(4, int(maxSamples));
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &resolve_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return ok;
    }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // Rows from the top, RGBA, opaque.
    std::vector<std::uint8_t> read() const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_);
        std::vector<std::uint8_t> up(std::size_t(w_) * h_ * 4), out(up.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::size_t row = std::size_t(w_) * 4;
        for (int y = 0; y < h_; ++y)
            std::copy_n(up.data() + std::size_t(h_ - 1 - y) * row, row, out.data() + std::size_t(y) * row);
        for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
        return out;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, resolve_ = 0, resolveColor_ = 0;
    int w_ = 0, h_ = 0;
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
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);

    GlWindow win;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (screenshot ? SDL_WINDOW_HIDDEN : 0);
    win.window =
        SDL_CreateWindow("kickduel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (!win.window) {
        // Try again without multisampling, which some drivers refuse.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        win.window =
            SDL_CreateWindow("kickduel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    }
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

    int exitCode = 0;
    {
        auto session = GameSession::open(o, /*withSound=*/!screenshot, run.replaying());
        if (!session) return 1;  // the data directory could not be prepared; the line says why
        Engine& engine = session->engine();

        SceneRenderer scene;
        UiRenderer ui;
        std::string err;
        if (!scene.init(err) || !ui.init(err)) {
            std::fprintf(stderr, "kickduel: the renderer cannot start: %s\n", err.c_str());
            return 1;
        }
        OffscreenTarget target;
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

        // Scripted runs step once per presented frame, so frame numbers mean the same on any
        // machine; play paces its steps by the wall clock.
        const bool scripted = screenshot || o.frames > 0 || !o.clicks.empty() || run.replaying();
        FramePacer pacer;
        PointerState pointer;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        bool done = false;
        for (int frame = 1; !done && !engine.quitRequested();) {
            clicks.push(frame);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) handleEvent(ev, engine, pointer);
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
                beginSpaceTap(engine, pointer);
                if (o.autoplay) bot.beforeFrame();
                run.beforeFrame(engine);
                engine.step(float(FramePacer::kStep));
                if (!run.afterFrame(engine)) {
                    exitCode = kReplayPartedExit;
                    done = true;
                }
                endSpaceTap(engine, pointer);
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
            if (screenshot)
                target.bind();
            else
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            scene.render(engine, drawable);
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
        }
        if (const auto end = run.finish(engine)) {
            std::printf("%s\n", end->c_str());
            std::fflush(stdout);
        }
    }  // the session goes first: the engine is destroyed and its store commits the last writes
    return exitCode;
}

}  // namespace kd::app
