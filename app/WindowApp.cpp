#include "app/WindowApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/AutoQuality.h"
#include "app/DataDirectoryClaim.h"
#include "app/DesktopMotion.h"
#include "app/FrameLoop.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/FrameTargets.h"
#include "app/GameControllers.h"
#include "app/GameSession.h"
#include "app/InputMeaning.h"
#include "app/LoadingFrame.h"
#include "app/PlatformFrame.h"
#include "app/PlayerFolders.h"
#include "app/PointerInput.h"
#include "app/ProgramCache.h"
#include "app/QualityProbe.h"
#include "app/RunRecording.h"
#include "app/SceneRenderer.h"
#include "app/ScriptedInput.h"
#include "app/UiRenderer.h"
#include "app/WindowPlacement.h"
#include "app/audio/SdlMixer.h"
#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "drivers/autoplay/MatchMoments.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/DataDirectory.h"
#include "engine/ui/UiPointerRouter.h"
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

// The window's own state: the pause (the game steps no frame while the window has lost the focus or
// is minimised), fullscreen, and the size and place to remember.
struct WindowState {
    SDL_Window* window = nullptr;
    bool honourSystemFocus = true;  // false in scripted runs: only the scripted focus counts
    bool focusLost = false;
    bool minimised = false;
    bool resumedNow = false;    // the pause ended in this batch of events: its click only wakes the game
    bool exposed = false;       // the window system asks for the picture again (uncovered, resized)
    WindowPlacement placement;  // the windowed size and place, as last seen
    WindowPlacement windowed;   // the same, kept while fullscreen
    // Where the window was asked to open, and how far from there the window manager put it: one
    // that places the frame where the window was asked to be moves the window down by its title
    // bar. The place kept is the one to ask for, so the window opens where it was (no creep).
    std::optional<SDL_Point> asked;
    SDL_Point shift{0, 0};
    bool shiftMeasured = false;
    // The window manager's first move after the window opened tells the shift; a larger one than a
    // frame's is a placement of its own, not a shift.
    void measureShift() {
        if (shiftMeasured || !asked) return;
        shiftMeasured = true;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        constexpr int kMostFrame = 80;
        if (std::abs(x - asked->x) <= kMostFrame && std::abs(y - asked->y) <= kMostFrame)
            shift = {x - asked->x, y - asked->y};
    }

    bool paused() const { return focusLost || minimised; }
    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
    void toggleFullscreen() {
        const bool on = !fullscreen();
        if (on) {
            noteGeometry();
            windowed = placement;
        }
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::error(std::string("Fullscreen cannot be switched: ") + SDL_GetError());
            return;
        }
        log::info(on ? "Fullscreen on" : "Fullscreen off");
        if (!on) {
            // Back to the window it was (not every window system restores it by itself).
            placement = windowed;
            SDL_SetWindowSize(window, placement.width, placement.height);
            // The window's own place (the window system adds its frame round it).
            if (placement.x && placement.y)
                SDL_SetWindowPosition(window, *placement.x + shift.x, *placement.y + shift.y);
        }
    }
    // The windowed geometry, to open at next time (not while fullscreen or maximised).
    void noteGeometry() {
        if (fullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) return;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        placement.x = x - shift.x;
        placement.y = y - shift.y;
        placement.width = std::clamp(w, kMinWindowSide, kMaxWindowSide);
        placement.height = std::clamp(h, kMinWindowSide, kMaxWindowSide);
    }
};

// The usable part of every display (without panels and docks).
std::vector<DisplayArea> usableAreas() {
    std::vector<DisplayArea> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// One event: the pointer goes straight into the engine's input; keys and controller buttons become
// meanings, handled after the batch.
void handleEvent(const SDL_Event& ev, Engine& engine, PointerState& ps, WindowState& ws,
                 GameControllers& pads, std::vector<InputMeaning>& meanings) {
    // While paused the pointer, the keys and the buttons do nothing; the click that brings the
    // window back does nothing either.
    const bool deaf = ws.paused() || ws.resumedNow;
    switch (ev.type) {
        case SDL_QUIT:
            engine.requestQuit();
            break;
        case SDL_WINDOWEVENT: {
            const Uint8 e = ev.window.event;
            if (e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e == SDL_WINDOWEVENT_SHOWN)
                ws.exposed = true;
            if (e == SDL_WINDOWEVENT_MOVED || e == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (e == SDL_WINDOWEVENT_MOVED) ws.measureShift();
                if (e == SDL_WINDOWEVENT_SIZE_CHANGED)
                    log::info("Window size " + std::to_string(ev.window.data1) + "x" +
                              std::to_string(ev.window.data2));
                ws.noteGeometry();
                break;
            }
            const bool counts = ws.honourSystemFocus || ev.window.data2 == ScriptedInput::kScriptedFocus;
            if (!counts) break;
            const bool wasPaused = ws.paused();
            if (e == SDL_WINDOWEVENT_FOCUS_LOST) ws.focusLost = true;
            if (e == SDL_WINDOWEVENT_FOCUS_GAINED) ws.focusLost = false;
            if (e == SDL_WINDOWEVENT_MINIMIZED) ws.minimised = true;
            if (e == SDL_WINDOWEVENT_RESTORED || e == SDL_WINDOWEVENT_MAXIMIZED) ws.minimised = false;
            if (!wasPaused && ws.paused()) {
                // A press in progress ends here: it must not come back as a held pointer.
                releasePointer(engine, ps);
                log::info("Paused: the window lost the focus");
            } else if (wasPaused && !ws.paused()) {
                ws.resumedNow = true;
                log::info("Resumed");
            }
            break;
        }
        case SDL_KEYUP:
            // A modifier let go alone while a key is being chosen; otherwise the pointer's business.
            if (!deaf && nameForChoice(ev, engine)) break;
            handlePointerEvent(ev, engine, ps, deaf);
            break;
        case SDL_KEYDOWN:
            if (!deaf && nameForChoice(ev, engine)) break;
            if (const auto m = keyMeaning(ev.key, InputBindings::of(engine))) {
                if (m->intent == InputMeaning::Intent::ToggleFullscreen || !deaf) meanings.push_back(*m);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            if (ev.type == SDL_CONTROLLERBUTTONDOWN && !deaf && nameForChoice(ev, engine)) break;
            if (const auto m = pads.handle(ev, InputBindings::of(engine)); m && !deaf) meanings.push_back(*m);
            break;
        default:
            handlePointerEvent(ev, engine, ps, deaf);
            break;
    }
}

void setWindowIcon(SDL_Window* window, const std::filesystem::path& dataRoot) {
    const std::filesystem::path file = dataRoot / "icons" / "kickduel-256.png";
    if (SDL_Surface* icon = IMG_Load(file.string().c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        log::info("No window icon (" + file.string() + "): " + IMG_GetError());
    }
}

// The window a run opens: --window and --fullscreen, else what the last run left (unattended runs
// always start from the same 1280 x 720 window, so their frames do not depend on an earlier run).
// `note` gets what is to be logged about it (the window opens before the log file does).
WindowPlacement chooseWindow(const Options& o, bool unattended, const std::filesystem::path& file,
                             std::string& note) {
    WindowPlacement p;
    const std::vector<DisplayArea> areas = usableAreas();
    if (!unattended && !o.window) {
        std::string why;
        std::error_code ec;
        const bool stored = std::filesystem::exists(file, ec);
        if (!readWindowPlacement(file, p, why)) note = why;
        // The first start fits the display it opens on, with the game's own shape.
        if ((!stored || !note.empty()) && !areas.empty()) {
            const WindowSize first = firstWindowSize(areas.front());
            p.width = first.width;
            p.height = first.height;
        }
    }
    if (o.window) {
        p.width = o.window->width;
        p.height = o.window->height;
        p.x.reset();
        p.y.reset();
        p.fullscreen = false;
    }
    if (o.fullscreen) p.fullscreen = true;
    // A stored size or place from other displays (or a hand-edited file) is brought inside these.
    if (!unattended && !o.window) {
        const WindowPlacement fitted = fitPlacement(p, areas);
        if (!(fitted == p))
            note += std::string(note.empty() ? "" : "; ") + "The stored window " + std::to_string(p.width) +
                    "x" + std::to_string(p.height) + " is brought inside the displays";
        p = fitted;
    }
    return p;
}

// Presented frames in which a second Back on the menu quits (two seconds at 60 frames a second).
constexpr int kQuitConfirmFrames = 120;

// SDL's video, events, controllers, fonts and pictures. 0, or the exit code after one line.
int startSdl(SdlSession& sdl, bool ignoreDesktopFocus) {
    SDL_SetMainReady();
    // Touches are handled as touches; no mouse events made from them, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (ignoreDesktopFocus) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    sdl.video = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::info(std::string("No game controllers: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "kickduel: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    sdl.ttf = true;
    IMG_Init(IMG_INIT_PNG);
    sdl.img = true;
    return 0;
}

// The window a run opens and where it was asked to be, before the game is loaded.
struct OpenedWindow {
    GlWindow gl;
    WindowPlacement wanted;
    std::filesystem::path placementFile;
    std::string placementNote;  // to be logged once the log file is open
};

// An OpenGL 3.3 core window where --window, --fullscreen or the last run place it. 0, or the exit
// code after one line.
int openGlWindow(const Options& o, bool unattended, OpenedWindow& out) {
    const auto folders = preparePlayerFolders(o.dataDir);
    if (!folders) return 1;  // the line saying why is written
    out.placementFile = folders->state / kWindowPlacementFile;
    out.wanted = chooseWindow(o, unattended, out.placementFile, out.placementNote);
    const WindowPlacement& wanted = out.wanted;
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

    GlWindow& win = out.gl;
    // A screenshot's window stays hidden, unless it is to be fullscreen or its script works the
    // window (a hidden window is never made fullscreen).
    const bool hidden = screenshot && !wanted.fullscreen && o.keys.empty() && o.pads.empty() && !o.unfocus;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (hidden ? SDL_WINDOW_HIDDEN : 0) |
                         (wanted.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const int x = wanted.x ? *wanted.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = wanted.y ? *wanted.y : int(SDL_WINDOWPOS_CENTERED);
    win.window = SDL_CreateWindow("Kickduel", x, y, wanted.width, wanted.height, flags);
    if (!win.window) return noDisplay(SDL_GetError());
    SDL_SetWindowMinimumSize(win.window, kMinWindowSide, kMinWindowSide);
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
    return 0;
}

// The game in the opened window until it is closed, the frames asked for are shown or a replay
// ends.
int playInWindow(const Options& o, RunRecording& run, bool ignoreDesktopFocus, OpenedWindow& opened,
                 FrameReport& report) {
    const bool screenshot = o.screenshot.has_value();
    // Runs that end by themselves: their frames must not depend on what the desktop does meanwhile.
    const bool unattended = screenshot || o.frames > 0;
    GlWindow& win = opened.gl;
    const WindowPlacement& wanted = opened.wanted;
    const std::filesystem::path& placementFile = opened.placementFile;
    const std::string& placementNote = opened.placementNote;
    int exitCode = 0;
    {
        // A screenshot's run is silent: its sources play without a device.
        const PlatformParts device = screenshot ? PlatformParts{} : [](Engine& e) { addSdlMixer(e); };
        auto session = GameSession::open(o, device, run.replaying());
        if (!session) return 1;  // the data directory or the game's data is missing; the line says why
        Engine& engine = session->engine();
        if (!placementNote.empty()) log::info(placementNote);
        log::info(
            "Window " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
            (wanted.x ? " at " + std::to_string(*wanted.x) + "," + std::to_string(*wanted.y) : " centred") +
            (wanted.fullscreen ? ", fullscreen" : ""));
        setWindowIcon(win.window, session->dataRoot());

        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        RenderQuality& quality = chooseQuality(engine, o.quality, renderer ? renderer : "", screenshot, [&] {
            glm::ivec2 size;
            SDL_GL_GetDrawableSize(win.window, &size.x, &size.y);
            return timeQualityProbe(size);
        });
        ProgramCache programs(session->folders().cache / "shader-cache");
        SceneRenderer scene;
        UiRenderer ui;
        SceneTarget sceneTarget(&programs);
        std::string err;
        if (!scene.init(quality.level(), err, &programs) || !ui.init(session->dataRoot(), err, &programs)) {
            std::fprintf(stderr, "kickduel: the renderer cannot start: %s\n", err.c_str());
            return 1;
        }
        PictureTarget target;
        if (!run.start(o, engine, session->dataRoot())) return 1;
        // With --autoplay the bot plays match after match in the window until it is closed; either
        // way each match is reported once its arena has been left.
        drivers::Autoplay bot(engine);
        bot.setWeakKicks(o.weakKicks);
        const std::string first = o.scene.value_or(content::kStartScene);
        if (engine.scenes().indexOf(first) < 0) {
            log::say("there is no scene named '" + first + "'");
            return kUsageExit;
        }
        bot.startGame(first);
        ScriptedInput script(o, win.window);
        GameControllers pads;
        FramePainter painter(scene, sceneTarget, ui, quality.level());
        auto* mixer = dynamic_cast<SdlMixer*>(engine.subsystem<AudioMixer>());
        FrameLoop loop(engine, bot, o.autoplay, &run);

        WindowState ws;
        ws.window = win.window;
        ws.honourSystemFocus = !ignoreDesktopFocus;
        ws.placement = wanted;
        ws.windowed = wanted;
        if (wanted.x && wanted.y && !wanted.fullscreen) ws.asked = SDL_Point{*wanted.x, *wanted.y};
        ws.noteGeometry();

        // Scripted runs step once per presented frame (none while paused), so frame numbers mean the
        // same on any machine; play paces its steps by the wall clock.
        const bool scripted = ignoreDesktopFocus;
        FramePacer pacer;
        PointerState pointer;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        bool done = false;
        bool backPending = false;  // a Back sent, its answer to be read after the next step
        bool wasPaused = false;
        bool shownPaused = false;  // the paused picture is up
        int quitConfirm = 0;       // frames left in which a second unanswered Back quits
        std::size_t nextShot = 0;  // the next of --shots to photograph
        std::optional<drivers::MatchMoments> moments;
        if (screenshot && o.momentShots) moments.emplace(engine);
        std::vector<std::pair<int, std::string>> momentsDue;  // (frame, moment) not photographed yet
        int stepped = 0;                                      // the last frame stepped
        bool unfinished = false;  // the last step switched a scene in: not a frame to show
        std::vector<InputMeaning> meanings;
        for (int frame = 1; !done && !engine.quitRequested(); ++frame) {
            script.push(frame);
            ws.resumedNow = false;
            meanings.clear();
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) handleEvent(ev, engine, pointer, ws, pads, meanings);
            if (engine.quitRequested()) break;
            if (ws.paused() != wasPaused && mixer) mixer->setPaused(ws.paused());
            wasPaused = ws.paused();

            // What the keys and the buttons asked for.
            for (const InputMeaning& m : meanings) {
                if (m.intent == InputMeaning::Intent::ToggleFullscreen) ws.toggleFullscreen();
                applyMeaning(engine, pointer, m);
                if (m.intent == InputMeaning::Intent::Command && m.command == UiCommand::Back)
                    backPending = true;
            }

            ScreenSizes sizes = readScreenSizes(win.window, engine);
            if (screenshot) {
                // The picture is the window's size: --window, or the desktop's once fullscreen.
                const int w = int(sizes.screen.x), h = int(sizes.screen.y);
                if (!target.resize(w, h)) {
                    std::fprintf(stderr,
                                 "kickduel: cannot make an offscreen picture of %dx%d for the screenshot\n",
                                 w, h);
                    return 1;
                }
                sizes.drawable = {w, h};
            }

            const Uint64 now = SDL_GetPerformanceCounter();
            const double realDt = double(now - last) / freq;
            last = now;
            const int steps = ws.paused() ? 0 : scripted ? 1 : pacer.due(realDt);
            for (int k = 0; k < steps && !done; ++k) {
                const FrameOutcome outcome = stepWithTap(loop, engine, pointer);
                unfinished = outcome.switched;
                stepped = frame;
                if (outcome.parted) {
                    exitCode = run.failed() ? 1 : kReplayPartedExit;
                    done = true;
                }
                if (moments)
                    for (std::string& m : moments->afterFrame(frame))
                        momentsDue.emplace_back(frame, std::move(m));
                // A Back that nothing on screen answered, away from a fight: the first one asks,
                // a second one within two seconds quits.
                if (backPending) {
                    const UiPointerRouter* answered = engine.findFirstOfType<UiPointerRouter>();
                    if (answered && answered->backUnanswered() && !Gamemanager::Instance()) {
                        if (quitConfirm > 0)
                            engine.requestQuit();
                        else
                            quitConfirm = kQuitConfirmFrames;
                    }
                    backPending = false;
                }
                script.watch(frame);
                if (outcome.match) {
                    std::printf("%s\n", outcome.match->line().c_str());
                    std::fflush(stdout);
                }
                if (engine.quitRequested() || run.replayFinished(engine)) done = true;
            }
            // A screenshot is of a frame a player would see: one that switched a scene in is taken a
            // frame later.
            if (o.frames > 0 && frame >= o.frames && !(screenshot && unfinished)) done = true;
            if (engine.quitRequested() && !done) break;
            if (ws.paused()) pacer = FramePacer{};  // no backlog to catch up on when play resumes
            // Paused or minimised, nothing moves: the paused picture is drawn once (and again when
            // the window system asks for it), then the game sleeps until the window system has
            // something to say, drawing nothing new.
            if (ws.paused() && !scripted) {
                if (shownPaused && !ws.exposed) {
                    SDL_WaitEvent(nullptr);
                    last = SDL_GetPerformanceCounter();  // the wait is not owed as game time
                    continue;
                }
                shownPaused = true;
            } else {
                shownPaused = false;
            }
            ws.exposed = false;

            // Only finished frames are shown (the window keeps the last one meanwhile). A screenshot
            // run draws only the frames it photographs; the others only advance the game. A shot of a
            // frame that is not shown is the next shown one.
            if (unfinished && !done) continue;
            const bool shot =
                (nextShot < o.shots.size() && o.shots[nextShot] <= stepped) || !momentsDue.empty();
            if (screenshot && !done && !shot) continue;
            const DrawQuality level = painter.paint(engine, sizes, screenshot ? target.framebuffer() : 0);
            if (ws.paused())
                ui.renderNotice("PAUSED", "Come back to the window to go on",
                                UiRenderer::NoticePlace::Middle);
            else if (quitConfirm > 0)
                ui.renderNotice("PRESS ESC AGAIN TO QUIT", "or B on a controller",
                                UiRenderer::NoticePlace::Banner);
            if (quitConfirm > 0) --quitConfirm;

            if (screenshot) {
                std::vector<std::filesystem::path> files;
                for (; nextShot < o.shots.size() && o.shots[nextShot] <= stepped; ++nextShot)
                    files.push_back(shotPath(*o.screenshot, o.shots[nextShot]));
                for (const auto& [at, moment] : momentsDue)
                    files.push_back(momentShotPath(*o.screenshot, at, moment));
                momentsDue.clear();
                if (done) files.push_back(*o.screenshot);
                const std::vector<std::uint8_t> picture = target.read();
                for (const auto& file : files) {
                    std::string why;
                    if (!savePng(picture, target.width(), target.height(), file, why)) {
                        std::fprintf(stderr, "kickduel: cannot write the screenshot %s: %s\n",
                                     file.string().c_str(), why.c_str());
                        exitCode = 1;
                        done = true;
                    }
                }
                if (done) break;
                continue;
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
        if (run.failed()) exitCode = 1;
        if (!unattended) {
            ws.noteGeometry();
            ws.placement.fullscreen = ws.fullscreen();
            std::string why;
            if (!writeWindowPlacement(placementFile, ws.placement, why)) log::error(why);
        }
    }  // the session goes first: the engine is destroyed and its store commits the last writes
    return exitCode;
}

}  // namespace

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
    // Before any window opens, and held until the session's last write.
    std::optional<DataDirectoryLock> lock;
    if (const int refused = claimForGame(o, lock)) return refused;

    const bool screenshot = o.screenshot.has_value();
    // Runs that end by themselves: their frames must not depend on what the desktop does meanwhile.
    const bool unattended = screenshot || o.frames > 0;
    // Runs driven by a script (or a recording), or that end by themselves: the desktop's focus must
    // not hold up their frames, and a window that never gets the focus must still read its scripted
    // controller.
    const bool scriptedInput =
        !o.clicks.empty() || !o.keys.empty() || !o.pads.empty() || o.unfocus.has_value();
    const bool ignoreDesktopFocus = unattended || scriptedInput || run.replaying();
    // A played window follows the desktop's wish for less motion, unless the command line or the
    // recording says what it is.
    if (!o.prefersReducedMotion && !ignoreDesktopFocus)
        o.prefersReducedMotion = desktopPrefersReducedMotion();
    SdlSession sdl;
    if (const int failed = startSdl(sdl, ignoreDesktopFocus)) return failed;

    // The window opens, and shows its first frame, before the game is loaded behind it.
    OpenedWindow opened;
    if (const int failed = openGlWindow(o, unattended, opened)) return failed;
    FrameReport report(o.frameReport);
    if (!screenshot) {
        // The first frame goes up at once; everything else is made behind it.
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(opened.gl.window, &size.x, &size.y);
        drawLoadingFrame(size);
        SDL_GL_SwapWindow(opened.gl.window);
        report.loadingFrame();
    }
    return playInWindow(o, run, ignoreDesktopFocus, opened, report);
}

}  // namespace kd::app
