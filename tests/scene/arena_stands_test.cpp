// The stands hold only their crowd: in every arena, no shape of the scenery (a tree's blossom, a
// lantern, a building) reaches into the space a spectator fills above a seat, where it would be
// drawn among the crowd or in front of it.
#include "progression_test_support.h"
#include "scene_bounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/roster/CharacterTemplates.h"
#include "engine/render/MeshDrawer.h"
#include "game/match/Changecharanimations.h"

namespace progtest {
namespace {

// A spectator stands on its seat: this far around it, and this high above it.
constexpr float kSpectatorRadius = 0.9f;
constexpr float kSpectatorHeight = 2.6f;
// Points taken across each shape's box, per axis.
constexpr int kSamples = 5;

bool under(const kd::SceneObject& o, const std::string& rootName) {
    for (const kd::SceneObject* p = &o; p; p = p->parent())
        if (p->name() == rootName) return true;
    return false;
}

// The names from the scene's root down to `o`.
std::string pathOf(const kd::SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// A spectator, or a part of one (its body, its foam hand).
bool spectator(const kd::SceneObject& o) {
    for (const kd::SceneObject* p = &o; p; p = p->parent())
        if (p->findComponent<Changecharanimations>()) return true;
    return false;
}

using Stands = Game;

TEST_F(Stands, NoSceneryReachesAmongTheSpectators) {
    for (int theme = 1; theme <= 5; ++theme) {
        SCOPED_TRACE("Theme" + std::to_string(theme));
        engine->changeSceneNow("Theme" + std::to_string(theme));
        frames(2);  // the audience has taken its seats
        std::vector<glm::vec3> seats;
        for (const auto& o : engine->objects())
            if (!o->destroyed() && o->name() == "Seat") seats.push_back(o->transform().position());
        ASSERT_GT(seats.size(), 50u);
        // Every kind of scenery, shown or not: the shapes of the arena's other looks are there too.
        // Falling snow drifts through everything, the crowd included.
        std::vector<scenebounds::ShapeBox> scenery;
        for (const auto& o : engine->objects()) {
            if (o->destroyed() || o->layer() == kd::content::kShowroomLayer || under(*o, "Stands") ||
                under(*o, "Snowfall") || spectator(*o))
                continue;
            for (const kd::MeshDrawer* r : o->findComponents<kd::MeshDrawer>())
                scenery.push_back(scenebounds::boxOf(*r));
        }
        ASSERT_FALSE(scenery.empty());
        int inside = 0;
        for (const scenebounds::ShapeBox& shape : scenery) {
            const glm::mat4 toWorld = glm::inverse(shape.toLocal);
            bool found = false;
            for (int i = 0; i < kSamples && !found; ++i)
                for (int j = 0; j < kSamples && !found; ++j)
                    for (int k = 0; k < kSamples && !found; ++k) {
                        const glm::vec3 t = glm::vec3(i, j, k) / float(kSamples - 1);
                        const glm::vec3 p =
                            glm::vec3(toWorld * glm::vec4(glm::mix(shape.min, shape.max, t), 1.0f));
                        for (const glm::vec3& seat : seats) {
                            if (p.y < seat.y || p.y > seat.y + kSpectatorHeight) continue;
                            if (std::hypot(p.x - seat.x, p.z - seat.z) > kSpectatorRadius) continue;
                            found = true;
                            ADD_FAILURE()
                                << "Theme" << theme << ": " << pathOf(shape.renderer->object()) << " at "
                                << p.x << "," << p.y << "," << p.z << " is among the spectators";
                            break;
                        }
                    }
            inside += found;
        }
        EXPECT_EQ(inside, 0);
    }
}

}  // namespace
}  // namespace progtest
