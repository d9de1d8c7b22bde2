// Words laid over a fighter hide it: at the window sizes a desktop gives, the tutorial's hints keep
// clear of the player's fighter in the arena, and the roster's name, kind, figures and buttons keep clear of
// every fighter shown on its stage. The rectangles compared are the box around the fighter's shapes
// as its camera projects it, and the part of each label's box its words can fill: at most 0.7 of
// the font size per character and one font size per line (the renderer only ever shrinks the font
// to fit the box), placed by the label's alignment. At a bonus level's end without a win the skip
// control waits on its own panel, clear of the player and the dummy, which the view holds whole;
// in a fight resumed after it, it waits at the bottom beside the pause control.
#include "progression_test_support.h"
#include "scene_bounds.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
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

// The laid-out window box of `o`, or none.
std::optional<kd::UiBox> boxOf(kd::Engine& engine, const kd::SceneObject& o, glm::vec2 size) {
    std::vector<kd::UiElement> elements;
    for (kd::Canvas* canvas : kd::rootCanvases(engine)) {
        kd::layoutCanvas(*canvas, size, elements);
        for (const kd::UiElement& e : elements)
            if (e.object == &o) return e.screenBox();
    }
    return std::nullopt;
}

bool inside(const kd::UiBox& inner, const kd::UiBox& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// A bonus level whose kicks run out with the dummy standing: for the three seconds before the fail
// card the skip control stands on its own panel, clear of the two figures, and the view holds both
// whole with the dummy a figure, not a wall; with the card up the skip is on the card's row.
TEST_F(Clearance, ABonusLevelOutOfKicksShowsThePairAndTheSkipOnItsPanel) {
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(390, 844)}) {
        SCOPED_TRACE(named(size));
        engine->input().setScreenSize(size);
        enter(5);
        ASSERT_TRUE(until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->Player && gm->AIplayer;
        }));
        seconds(2.5f);
        UIcontrol* ui = UIcontrol::Obj.get();
        Gamemanager* gm = Gamemanager::Instance();
        ASSERT_TRUE(ui && ui->Isbonuslevel && ui->Bonuslevelnextbutton);
        ui->SetChecknoofavialblekicks(0);
        seconds(1.5f);  // the view has swung round
        kd::SceneObject* panel = ui->object().findChild("Outofkicks");
        ASSERT_TRUE(panel && panel->activeInTree()) << "the skip waits on its own panel";
        const auto skip = boxOf(*engine, *ui->Bonuslevelnextbutton, size);
        const auto board = boxOf(*engine, *panel, size);
        ASSERT_TRUE(skip && board);
        EXPECT_TRUE(inside(*skip, *board))
            << "the skip at " << text(*skip) << ", its panel at " << text(*board);

        const kd::Camera* camera = kd::Camera::main(*engine);
        ASSERT_NE(camera, nullptr);
        const kd::UiBox screen{glm::vec2(0.0f), size};
        const kd::UiBox player = projected(*engine, gm->Player->object(), *camera, size);
        const kd::UiBox dummy = projected(*engine, gm->AIplayer->object(), *camera, size);
        for (const auto& [who, box] : {std::pair{"the player", player}, std::pair{"the dummy", dummy}}) {
            EXPECT_TRUE(inside(box, screen)) << who << " is cut off at " << text(box);
            EXPECT_FALSE(overlap(*board, box)) << "the panel lies over " << who << " at " << text(box);
        }
        // No nearer than the player: about the player's height in the picture (it stands a little
        // taller), and well short of a third of the width (its box, around its shapes' boxes, is
        // wider than the figure).
        EXPECT_LT(dummy.size().y, player.size().y * 1.3f)
            << "the dummy at " << text(dummy) << " looms over the player at " << text(player);
        EXPECT_LT(dummy.size().x, size.x / 3.0f) << "the dummy fills the picture: " << text(dummy);

        ASSERT_TRUE(until([&] { return shown(ui->Lfset); }, 2.0f));
        frames(1);
        EXPECT_FALSE(panel->activeInTree()) << "the card takes the skip";
        kd::SceneObject* retry = ui->Lfset->findChild("Retrybutton");
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(until([&] { return retry->activeInTree(); }, 5.0f)) << "Retry never came";
        const auto onCard = boxOf(*engine, *ui->Bonuslevelnextbutton, size);
        const auto retryBox = boxOf(*engine, *retry, size);
        ASSERT_TRUE(onCard && retryBox);
        EXPECT_NEAR(onCard->min.y, retryBox->min.y, 1.0f) << "the skip is not on the card's row";
        EXPECT_GT(onCard->min.x, retryBox->max.x) << "the skip does not stand right of Retry";

        // One more kick for a video: the fight goes on with the skip still offered, in the corner
        // beside the pause control rather than over the fighters.
        ui->Resetplayer();
        seconds(1.5f);
        ASSERT_TRUE(shown(ui->Bonuslevelnextbutton));
        EXPECT_FALSE(panel->activeInTree());
        const auto corner = boxOf(*engine, *ui->Bonuslevelnextbutton, size);
        ASSERT_TRUE(corner);
        for (const kd::SceneObject* figure : {&gm->Player->object(), &gm->AIplayer->object()}) {
            const kd::UiBox box = projected(*engine, *figure, *camera, size);
            EXPECT_FALSE(overlap(*corner, box))
                << "the skip at " << text(*corner) << " lies over " << figure->name() << " at " << text(box);
        }
        EXPECT_GT(corner->min.y, size.y * 0.8f) << "the skip is not down at the bottom: " << text(*corner);
    }
}

}  // namespace
}  // namespace progtest
