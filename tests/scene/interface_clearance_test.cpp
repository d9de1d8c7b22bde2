// Words laid over a fighter hide it: at the window sizes a desktop gives, the tutorial's hints keep
// clear of the player's fighter in the arena, and the roster's name, kind, figures and buttons keep clear of
// every fighter shown on its stage. The rectangles compared are the box around the fighter's shapes
// as its camera projects it, and the part of each label's box its words can fill: at most 0.7 of
// the font size per character and one font size per line (the renderer only ever shrinks the font
// to fit the box), placed by the label's alignment.
#include "progression_test_support.h"
#include "scene_bounds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/Tutorial.h"

namespace progtest {
namespace {

const glm::vec2 kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}};

std::string named(glm::vec2 size) {
    return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
}

bool under(const kd::SceneObject& o, const kd::SceneObject& root) {
    for (const kd::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The window rectangle the shapes under `figure` cover, as `camera` sees them.
kd::UiBox projected(kd::Engine& engine, const kd::SceneObject& figure, const kd::Camera& camera,
                    glm::vec2 size) {
    const auto shapes =
        scenebounds::shapesOf(engine, [&](const kd::SceneObject& o) { return under(o, figure); });
    kd::UiBox b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const scenebounds::ShapeBox& s : shapes) {
        const glm::mat4 toWorld = glm::inverse(s.toLocal);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? s.max.x : s.min.x, corner & 2 ? s.max.y : s.min.y,
                                  corner & 4 ? s.max.z : s.min.z};
            const glm::vec3 p = camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)), size);
            b.min = glm::min(b.min, glm::vec2(p));
            b.max = glm::max(b.max, glm::vec2(p));
        }
    }
    return b;
}

bool overlap(const kd::UiBox& a, const kd::UiBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string text(const kd::UiBox& b) {
    return std::to_string(int(b.min.x)) + "," + std::to_string(int(b.min.y)) + " to " +
           std::to_string(int(b.max.x)) + "," + std::to_string(int(b.max.y));
}

// Where the words of `t` can lie within its laid-out box `b`.
kd::UiBox wordsOf(const kd::Text& t, const kd::UiElement& e, const kd::UiBox& b) {
    std::size_t lines = 1, longest = 0, run = 0;
    for (char c : t.text) {
        if (c == '\n') {
            ++lines;
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // one per UTF-8 character
            longest = std::max(longest, ++run);
        }
    }
    const float scale = b.size().y / std::max(1.0f, e.rect.max.y - e.rect.min.y);  // reference → window
    const glm::vec2 words =
        glm::min(b.size(), glm::vec2(float(longest) * 0.7f, float(lines)) * t.fontSize * scale);
    const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const glm::vec2 at = b.min + (b.size() - words) * glm::vec2(column * 0.5f, row * 0.5f);
    return {at, at + words};
}

// The boxes of the words of the shown labels under `root`, laid out at `size`.
std::vector<std::pair<std::string, kd::UiBox>> labelsUnder(kd::Engine& engine, const kd::SceneObject& root,
                                                           glm::vec2 size) {
    std::vector<std::pair<std::string, kd::UiBox>> out;
    std::vector<kd::UiElement> elements;
    for (kd::Canvas* canvas : kd::rootCanvases(engine)) {
        kd::layoutCanvas(*canvas, size, elements);
        for (const kd::UiElement& e : elements) {
            const kd::Text* t = e.object->findComponent<kd::Text>();
            if (!t || !t->enabled() || t->text.empty() || e.alpha <= 0.01f || !under(*e.object, root))
                continue;
            out.emplace_back(e.object->name() + " '" + t->text + "'", wordsOf(*t, e, e.screenBox()));
        }
    }
    return out;
}

using Clearance = Game;

TEST_F(Clearance, TheTutorialsHintsKeepClearOfThePlayersFighter) {
    // Level 2 teaches the health upgrade, level 3 the power upgrade.
    for (const int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        enter(level);
        kd::SceneObject* lessons = engine->find("Tutorial");
        Tutorial* tutorial = lessons ? lessons->findComponent<Tutorial>() : nullptr;
        ASSERT_NE(tutorial, nullptr);
        kd::SceneObject* hint = (level == 2 ? tutorial->Healthupgradeset : tutorial->Powerupgradeset).get();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(until([&] { return hint->activeInTree(); }, 6.0f)) << "the lesson did not begin";
        seconds(0.5f);  // the hint has come in
        Gamemanager* gm = Gamemanager::Instance();
        const kd::Camera* camera = kd::Camera::main(*engine);
        ASSERT_TRUE(gm && gm->Player && camera);
        for (const glm::vec2 size : kSizes) {
            SCOPED_TRACE(named(size));
            engine->input().setScreenSize(size);
            const kd::UiBox fighter = projected(*engine, gm->Player->object(), *camera, size);
            ASSERT_LT(fighter.min.x, fighter.max.x) << "the fighter has no shapes";
            const auto labels = labelsUnder(*engine, *hint, size);
            ASSERT_FALSE(labels.empty());
            for (const auto& [name, box] : labels)
                EXPECT_FALSE(overlap(box, fighter))
                    << name << " at " << text(box) << " lies over the fighter at " << text(fighter);
        }
        engine->input().setScreenSize({1280, 720});
    }
}

TEST_F(Clearance, TheRostersWordsKeepClearOfTheFighterOnItsStage) {
    enter(1);
    Characterscontainer* roster = Characterscontainer::Instance();
    ASSERT_NE(roster, nullptr);
    ASSERT_TRUE(Interfacelinks::showRosterUpgrade && Interfacelinks::showRosterUpgrade());
    frames(1);
    const kd::SceneObject* cameraObject = engine->find("Showroomcamera");
    const kd::Camera* camera = cameraObject ? cameraObject->findComponent<kd::Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    int looked = 0;
    for (const auto& model : roster->Allcharacters) {
        ASSERT_TRUE(model);
        kd::SceneObject* entry = roster->object().findChild("Entry" + std::to_string(++looked));
        ASSERT_TRUE(click(entry));
        frames(1);
        ASSERT_TRUE(model->activeInTree());
        SCOPED_TRACE(roster->Currentcharacterref->object().name() + " " +
                     roster->object().findChild("Name")->findComponent<kd::Text>()->text);
        // A quarter of the turntable's turn: the model's widest and narrowest faces.
        for (int moment = 0; moment < 4; ++moment, seconds(1.5f))
            for (const glm::vec2 size : kSizes) {
                SCOPED_TRACE(named(size));
                engine->input().setScreenSize(size);
                const kd::UiBox fighter = projected(*engine, *model, *camera, size);
                ASSERT_LT(fighter.min.x, fighter.max.x) << "the model has no shapes";
                for (const char* word : {"Name", "Kind", "Figures", "Actions"}) {
                    kd::SceneObject* label = roster->object().findChild(word);
                    ASSERT_NE(label, nullptr);
                    for (const auto& [name, box] : labelsUnder(*engine, *label, size))
                        EXPECT_FALSE(overlap(box, fighter))
                            << name << " at " << text(box) << " lies over the fighter at " << text(fighter);
                }
            }
        engine->input().setScreenSize({1280, 720});
    }
    EXPECT_EQ(looked, 20);
}

}  // namespace
}  // namespace progtest
