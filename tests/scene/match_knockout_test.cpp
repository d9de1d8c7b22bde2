// The end of a match in the real arenas: the knocked-out fighter stays lying on the mat until the
// result card, whichever side lost; the victory camera keeps out of the scenery and the crowd and
// keeps the winner, celebrating, in sight.
#include "progression_test_support.h"
#include "scene_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/arena/Arena.h"
#include "content/arena/ArenaKit.h"
#include "content/roster/CharacterTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleBurst.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace progtest {
namespace {

using Knockout = Game;

struct Ending {
    int theme;
    bool playerWins;
};

// A joint may sit on its part's surface (a knee at the tip of the shin), and a resting contact
// sinks in by the physics' contact margin: more than this is sinking through.
constexpr float kSink = 0.05f;

// The top of what lies under a point: the raised ring, or the floor around it.
float floorUnder(const glm::vec3& p) {
    return std::hypot(p.x, p.z) <= kd::content::kRingRadius ? 0.0f : kd::content::kArenaFloorY;
}

// How far the lowest body part of a fighter is above what lies under it, and the highest part's
// height, by their objects' origins (each part's joint, inside the part).
struct Heights {
    float clearance = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};
Heights heightsOf(const Basescript& fighter) {
    Heights h;
    for (const auto& part : fighter.Allbodyparts) {
        if (!part) continue;
        const glm::vec3 p = part->object().transform().position();
        h.clearance = std::min(h.clearance, p.y - floorUnder(p));
        h.high = std::max(h.high, p.y);
    }
    return h;
}

TEST_F(Knockout, TheLoserLiesOnTheMatUntilTheResultCard) {
    const Ending endings[] = {{1, true}, {1, false}, {2, true}, {3, false}, {4, true}, {5, false}};
    for (const Ending& ending : endings) {
        SCOPED_TRACE("Theme" + std::to_string(ending.theme) +
                     (ending.playerWins ? ", player wins" : ", player loses"));
        engine->changeSceneNow("Theme" + std::to_string(ending.theme));
        ASSERT_TRUE(until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->Player && gm->AIplayer;
        }));
        Gamemanager* gm = Gamemanager::Instance();
        (ending.playerWins ? gm->AIplayer : gm->Player)->Healthvalue = 1;
        (ending.playerWins ? gm->Player : gm->AIplayer)->Healthvalue = 10000;
        EXPECT_EQ(playOut(), ending.playerWins);
        const Basescript& loser = *(ending.playerWins ? gm->AIplayer : gm->Player);
        ASSERT_FALSE(loser.Allbodyparts.empty());

        // Up to the card (5 s after the knock-out) and a second beyond: every part above the ring or
        // the floor, and from two seconds on all of them down on it.
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            engine->step(kFrame);
            const Heights h = heightsOf(loser);
            ASSERT_GT(h.clearance, -kSink)
                << "a part sank into the floor " << frame << " frames after the knock-out";
            if (frame > 2 * 60) {
                ASSERT_LT(h.high, 1.8f) << "still standing " << frame << " frames after the knock-out";
            }
        }
    }
}

// Whether `o` is `root` or lies under it.
bool under(const kd::SceneObject& o, const kd::SceneObject* root) {
    for (const kd::SceneObject* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// Sparks, embers and dust come and go; they hide nothing for long.
bool particle(const kd::SceneObject& o) {
    for (const kd::SceneObject* p = &o; p; p = p->parent())
        if (p->findComponent<kd::ParticleBurst>()) return true;
    return false;
}

bool floorPart(const std::string& name) {
    const auto& floor = kd::content::commonArenaParts();
    return name != "Standsteps" && name != "Standedges" &&
           std::find(floor.begin(), floor.end(), name) != floor.end();
}

kd::Camera* mainCamera(kd::Engine& engine) {
    for (const auto& o : engine.objects())
        if (!o->destroyed())
            if (auto* c = o->findComponent<kd::Camera>(); c && c->taggedMain) return c;
    return nullptr;
}

// Every level of the first cycle: the five arenas in their three looks, the bonus levels among them.
// The player wins the odd levels and the bonus levels and loses the others.
TEST_F(Knockout, TheVictoryCameraKeepsOutOfTheSceneryAndTheWinnerInSight) {
    for (int level = 1; level <= 15; ++level) {
        const bool bonus = level % 5 == 0;
        const bool playerWins = bonus || level % 2 == 1;
        SCOPED_TRACE("level " + std::to_string(level) + (playerWins ? ", player wins" : ", player loses"));
        enter(level);
        ASSERT_TRUE(until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->Player && gm->AIplayer;
        }));
        Gamemanager* gm = Gamemanager::Instance();
        (playerWins ? gm->AIplayer : gm->Player)->Healthvalue = 1;
        (playerWins ? gm->Player : gm->AIplayer)->Healthvalue = 10000;
        EXPECT_EQ(playOut(), playerWins);
        const Basescript& winner = *(playerWins ? gm->Player : gm->AIplayer);
        const kd::SceneObject* fighters[] = {&gm->Player->object(), &gm->AIplayer->object()};
        kd::Camera* camera = mainCamera(*engine);
        ASSERT_NE(camera, nullptr);

        // Up to the card, 5 s after the knock-out: from the end of the finishing kick's slow motion
        // (whose low camera is the fight's own) the camera is in no shape of the scene and sees the
        // winner's chest in the middle part of the picture, past everything but the fighters.
        int checked = 0;
        std::vector<scenebounds::ShapeBox> scenery;
        const float matTop = winner.object().transform().position().y;
        for (int frame = 1; frame <= 5 * 60; ++frame) {
            engine->step(kFrame);
            // Even while the finish lowers it, the camera looks at the mat from above, never at the
            // ring's side from the mat's height.
            ASSERT_GT(camera->object().transform().position().y, matTop + 1.5f)
                << "the camera is down at the mat " << frame << " frames after the knock-out";
            if (gm->Checkfinishmove) continue;
            // The crowd only sways in place: its shapes are taken again every few frames.
            if (checked++ % 6 == 0)
                scenery = scenebounds::shapesOf(*engine, [&](const kd::SceneObject& o) {
                    return o.layer() != kd::content::kShowroomLayer && !under(o, fighters[0]) &&
                           !under(o, fighters[1]) && !particle(o);
                });
            const glm::vec3 eye = camera->object().transform().position();
            const glm::vec3 chest = winner.object().transform().position() + glm::vec3(0.0f, 2.5f, 0.0f);
            for (const auto& shape : scenery) {
                // The finish leaves the camera low over the mat; from there it only rises.
                const float margin = floorPart(shape.name()) ? 0.0f : camera->nearClip;
                ASSERT_FALSE(shape.contains(eye, margin))
                    << "the camera is in " << shape.name() << " " << frame << " frames after the knock-out";
                ASSERT_FALSE(shape.blocks(eye, chest))
                    << shape.name() << " hides the winner " << frame << " frames after the knock-out";
            }
            if (frame > 3 * 60) {
                // In the middle part of the picture: with a loser lying far off the two share it,
                // the winner to one side of the middle.
                const glm::vec2 screen{1280.0f, 720.0f};
                const glm::vec3 seen = camera->worldToScreenPoint(chest, screen);
                ASSERT_GT(seen.z, 0.0f) << "the winner is behind the camera " << frame << " frames on";
                ASSERT_TRUE(seen.x > 0.2f * screen.x && seen.x < 0.8f * screen.x &&
                            seen.y > 0.2f * screen.y && seen.y < 0.8f * screen.y)
                    << "the winner is off the middle at " << seen.x << "," << seen.y << ", " << frame
                    << " frames after the knock-out";
                // A broken dummy's pieces lie round its stand, never right in front of the lens:
                // none near it is in the picture.
                if (bonus) {
                    for (const auto& part : gm->AIplayer->Allbodyparts) {
                        if (!part) continue;
                        const glm::vec3 at = part->object().transform().position();
                        const glm::vec3 piece = camera->worldToScreenPoint(at, screen);
                        const bool inPicture = piece.z > 0.0f && piece.x > 0.0f && piece.x < screen.x &&
                                               piece.y > 0.0f && piece.y < screen.y;
                        ASSERT_FALSE(inPicture && glm::distance(at, eye) < 6.0f)
                            << part->object().name() << " of the dummy fills the picture " << frame
                            << " frames after the knock-out";
                    }
                }
            }
        }
        EXPECT_GT(checked, 3 * 60);
        if (!bonus || playerWins) {
            EXPECT_EQ(winner.Playeranim->currentStateName().rfind("Victory", 0), 0u)
                << "the winner is not celebrating but in " << winner.Playeranim->currentStateName();
        }
    }
}

// The victory's picture, wide and upright, won and lost: the winner faces the camera (it faced the
// fighter it knocked out, who lies in the foreground), and the loser lying on the floor round the
// ring is in the picture.
TEST_F(Knockout, TheVictoryShowsTheWinnersFaceAndTheLoserInThePicture) {
    struct Case {
        int level;
        bool playerWins;
        glm::vec2 screen;
    };
    // (Levels 1, 11 and 14 lost throw the loser ten units and more from the winner, onto the floor
    // round the ring.)
    for (Case c : {Case{1, true, {1280.0f, 720.0f}}, Case{2, false, {1280.0f, 720.0f}},
                   Case{1, false, {1280.0f, 720.0f}}, Case{11, false, {1280.0f, 720.0f}},
                   Case{1, true, {720.0f, 1280.0f}}, Case{2, false, {720.0f, 1280.0f}},
                   Case{1, false, {390.0f, 844.0f}}, Case{11, false, {390.0f, 844.0f}},
                   Case{14, false, {390.0f, 844.0f}}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.playerWins ? " won " : " lost ")
                                        << c.screen.x << "x" << c.screen.y);
        engine->input().setScreenSize(c.screen);
        enter(c.level);
        ASSERT_TRUE(until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->Player && gm->AIplayer;
        }));
        Gamemanager* gm = Gamemanager::Instance();
        (c.playerWins ? gm->AIplayer : gm->Player)->Healthvalue = 1;
        (c.playerWins ? gm->Player : gm->AIplayer)->Healthvalue = 10000;
        ASSERT_EQ(playOut(), c.playerWins);
        seconds(4.5f);  // the finish, the swing round to the winner
        const Basescript& winner = *(c.playerWins ? gm->Player : gm->AIplayer);
        const Basescript& loser = *(c.playerWins ? gm->AIplayer : gm->Player);
        const kd::Camera& cam = *mainCamera(*engine);
        const glm::vec3 feet = winner.object().transform().position();
        glm::vec3 toCamera = cam.object().transform().position() - feet;
        toCamera.y = 0.0f;
        glm::vec3 facing = winner.object().transform().forward();
        facing.y = 0.0f;
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toCamera)), std::cos(glm::radians(60.0f)))
            << "the winner turns its back to the camera";
        // A loser on the floor round the ring is in the picture, however far it was thrown; one
        // thrown into the stands is left out.
        const glm::vec3 hips = loser.Playeranim->bone(kd::BoneId::Hips)->transform().position();
        if (std::hypot(hips.x, hips.z) <= 13.5f) {
            const glm::vec3 seen = cam.worldToScreenPoint(hips, c.screen);
            EXPECT_GT(seen.z, 0.0f);
            EXPECT_GT(seen.x, 0.0f);
            EXPECT_LT(seen.x, c.screen.x);
            EXPECT_GT(seen.y, 0.0f);
            EXPECT_LT(seen.y, c.screen.y);
        }
    }
}

}  // namespace
}  // namespace progtest
