// Pictures of the crowd and the effects through the game's own renderer, for looking at:
//   crowd.png        a full stand of spectators in their poses
//   crowd_cheer.png  the same stand a moment into a cheer
//   hit_1.png ...    a hit effect on a spectator's head at the moment of impact and just after
//   power.png        the power object
//
//   sound_shots <output folder>      (needs a display; Xvfb serves)
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrameTargets.h"
#include "app/SceneRenderer.h"
#include "content/crowd/Spectators.h"
#include "content/effects/Effects.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "game/match/Poolmanager.h"
#include "game/match/poses.h"
#include "game/sound/Audiencecontroller.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Writes the picture's pixels as a PNG, saying which file it wrote.
bool save(const kd::app::PictureTarget& target, const std::filesystem::path& file) {
    // The surface made below borrows this buffer instead of copying it, so `rgba` has to stay
    // alive until the surface is freed. Freeing the surface leaves the pixels to the vector. Rows
    // are tightly packed at four bytes a pixel, which gives a pitch of 5120 bytes for a picture
    // 1280 wide.
    std::vector<std::uint8_t> rgba = target.read();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), target.width(), target.height(), 32,
                                                        target.width() * 4, SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made counts as a failed save, because the null check stops
    // before the PNG writer is reached.
    const bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.string().c_str());
    return ok;
}

// Adds a warm, strong light that casts shadows and a weak bluish one from another side that lifts
// the shaded parts without a second set of shadows.
void lights(kd::Engine& e) {
    auto light = [&](glm::vec3 euler, glm::vec3 colour, float intensity, bool shadow) {
        kd::SceneObject& o = e.createObject("Light");
        o.transform().setAnglesInParent(euler);
        auto& l = o.attach<kd::Light>();
        l.color = colour;
        l.intensity = intensity;
        l.castsShadows = shadow;
    };
    light({48, 160, 0}, {1.0f, 0.93f, 0.8f}, 1.35f, true);
    light({25, -20, 0}, {0.62f, 0.72f, 1.0f}, 0.4f, false);
}

void floor(kd::Engine& e) {
    auto tiles = kd::makeMaterial({0.8f, 0.75f, 0.62f, 1.0f}, "Floor");
    tiles->pattern = kd::MaterialPattern::Checker;
    tiles->patternColor = {0.72f, 0.66f, 0.52f, 1.0f};
    tiles->patternScale = 3.0f;
    tiles->rim = 0.0f;
    auto& g = e.createObject("Ground").attach<kd::MeshDrawer>(kd::MeshShape::Plane, tiles);
    g.size = {300, 1, 300};
    g.castsShadow = false;
}

// The view direction is `lookAt - at`, so the two points must differ or there is no direction to
// turn to. The returned camera is attached to an object created in `e`, and callers may ignore the
// reference.
kd::Camera& camera(kd::Engine& e, glm::vec3 at, glm::vec3 lookAt, float fov) {
    kd::SceneObject& o = e.createObject("Camera");
    o.transform().setPosition(at);
    o.transform().setRotation(kd::math::lookRotation(lookAt - at));
    auto& c = o.attach<kd::Camera>();
    c.fieldOfView = fov;
    c.taggedMain = true;
    c.clear = kd::CameraBackdrop::PlainColor;
    c.backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
    return c;
}

}  // namespace

// Exits with 2 for wrong usage, 1 when setup or the saving of a picture fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window stays hidden and exists to carry the OpenGL context; the pictures are drawn into
    // the target's own framebuffer.
    SDL_Window* win = SDL_CreateWindow("shots", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "no OpenGL context: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        // The enclosing block ends before the context is deleted, so the renderer and target are
        // destroyed while OpenGL calls still work.
        kd::app::SceneRenderer renderer;
        std::string err;
        kd::app::PictureTarget target;
        if (!renderer.init(kd::DrawQuality::High, err) || !target.create(kW, kH)) {
            std::fprintf(stderr, "renderer: %s\n", err.c_str());
            return 1;
        }
        // Draws the engine's present state without stepping it, so callers advance time first. One
        // failed save sets `rc` for good, yet the remaining pictures are still attempted.
        auto shoot = [&](kd::Engine& e, const std::string& name) {
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
            glViewport(0, 0, kW, kH);
            renderer.render(e, {kW, kH}, kd::DrawQuality::High);
            if (!save(target, out / name)) rc = 1;
        };

        {  // The stand behind the far side of the ring.
            kd::Engine e;
            e.addSubsystem<kd::AnimationSystem>(e);
            kd::content::registerSpectatorTemplates(e);
            floor(e);
            lights(e);
            kd::content::StandsLayout layout;
            Audiencecontroller& audience = kd::content::buildStands(e, layout);
            // Looks from 5.5 up to a point 3.0 up and 22 away, a downward tilt of about 6.5
            // degrees.
            camera(e, {0, 5.5f, -4}, {0, 3.0f, 18}, 55.0f);
            // Forty steps let the scene run for two thirds of a second before the first picture.
            for (int i = 0; i < 40; ++i) e.step(1.0f / 60.0f);
            shoot(e, "crowd.png");
            e.random().feed({99, 1});  // the first spectator surely cheers
            audience.Playanimations();
            // 24 steps put the picture 0.4 seconds after the cheer was started.
            for (int i = 0; i < 24; ++i) e.step(1.0f / 60.0f);
            shoot(e, "crowd_cheer.png");
        }
        {  // A kick landing on a head: the hit effect from the pool at the point of impact.
            kd::Engine e;
            e.addSubsystem<kd::AnimationSystem>(e);
            kd::content::registerSpectatorTemplates(e);
            floor(e);
            lights(e);
            kd::SceneObject* target1 = e.spawn("Character3");
            target1->transform().setRotation(kd::math::lookRotation({-1, 0, 0}));
            target1->findComponent<poses>()->pose = 1;
            Poolmanager& pool = kd::content::buildEffectPool(e);
            camera(e, {-7.5f, 4.8f, -2.5f}, {-0.6f, 4.0f, 0}, 40.0f);
            for (int i = 0; i < 20; ++i) e.step(1.0f / 60.0f);
            // Taken after the 20 warm-up steps, so the frame count below starts from the moment
            // the effect is fetched.
            kd::SceneObject* fx = pool.GetPoolobject(0);
            fx->transform().setPosition({-0.75f, 4.4f, 0.0f});
            // Frame numbers counted from the fetch, not gaps between pictures: the loop steps 2,
            // 3, 7 and 18 times, giving pictures at about 0.03, 0.08, 0.2 and 0.5 seconds. They
            // must ascend, since `frame` never goes back.
            const int at[] = {2, 5, 12, 30};
            int frame = 0;
            for (int k = 0; k < 4; ++k) {
                while (frame < at[k]) e.step(1.0f / 60.0f), ++frame;
                shoot(e, "hit_" + std::to_string(k + 1) + ".png");
            }
            // Shares the scene with the hit, 30 frames on, and gets 14 more steps, about 0.23
            // seconds, before its picture.
            kd::SceneObject* power = pool.GetPoolobject(1);
            power->transform().setPosition({-2.5f, 1.2f, 2.2f});
            for (int i = 0; i < 14; ++i) e.step(1.0f / 60.0f);
            shoot(e, "power.png");
        }
    }
    // Teardown runs in reverse order of creation: context, window, then the libraries.
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
