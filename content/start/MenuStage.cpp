#include "content/start/MenuStage.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/arena/Arena.h"
#include "content/roster/CharacterTemplates.h"
#include "content/start/Stageframing.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/progression/Database.h"

namespace kd::content {

void Stagefighter::onAfterFrame() {
    const int selected = Database::Playerselectedindex();
    if (selected == shown_) return;
    shown_ = selected;
    const std::vector<SceneObject*> old = object().children();
    for (SceneObject* c : old) engine().destroy(*c);
    if (SceneObject* model =
            engine().spawn(std::string(kDisplayModelPrefix) + std::to_string(selected), &object()))
        model->transform().setPositionInParent(glm::vec3(0.0f));
}

void buildMenuStage(Engine& e, const GameData& data) {
    SceneObject& cam = e.createObject("Camera");
    Camera& c = cam.attach<Camera>();
    c.clear = CameraBackdrop::Sky;
    c.taggedMain = true;
    c.fieldOfView = 42.0f;
    const glm::vec3 eye{1.0f, 4.0f, -13.5f};
    const glm::vec3 fighterAt{-3.4f, 0.0f, -3.0f};
    // The fighter stands a third in from the left; the controls have the rest.
    const glm::vec3 aim = fighterAt + glm::vec3(4.6f, 2.2f, 0.0f);
    cam.transform().setPosition(eye);
    cam.transform().setRotation(math::lookRotation(glm::normalize(aim - eye)));
    // Upright the fighter stands in the middle, nearer, between the title above and the controls
    // below, and the view keeps a narrower width so he is not a figure far off.
    Stageframing& framing = cam.attach<Stageframing>();
    framing.uprightEye = fighterAt + glm::vec3(3.6f, 3.6f, -14.0f);
    framing.uprightAim = fighterAt + glm::vec3(0.0f, 1.6f, 0.0f);
    c.uprightKeepsWidthOf = 0.8f;
    e.createObject("UiPointerRouter").attach<UiPointerRouter>();

    buildArenaBackdrop(e, Database::Getthemenumber(), data, c);

    SceneObject& spot = e.createObject("Menufighter");
    spot.transform().setPosition(fighterAt);
    const glm::vec3 toEye = eye - fighterAt;
    spot.transform().setWorldAngles({0.0f, glm::degrees(std::atan2(toEye.x, toEye.z)) - 12.0f, 0.0f});
    spot.attach<Stagefighter>();
    // The corner's own warm light, so the fighter reads in every look (night included).
    SceneObject& lamp = e.createObject("Menulight");
    lamp.transform().setPosition(fighterAt + glm::vec3(1.5f, 6.5f, -3.5f));
    Light& l = lamp.attach<Light>();
    l.type = LightType::Point;
    l.color = {1.0f, 0.88f, 0.72f};
    l.intensity = 1.4f;
    l.range = 16.0f;
}

}  // namespace kd::content
