#include "content/roster/Portraitbinder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/interface/UIcontrol.h"
#include "game/match/AIplayercontroller.h"
#include "game/match/Playercontroller.h"

namespace kd::content {

void Portraitbinder::onFirstFrame() {
    started_ = true;
    bind();
}

void Portraitbinder::onEnabled() {
    // Before the first frame the fighter's own start binds the panel first; this follows it.
    if (started_) bind();
}

void Portraitbinder::bind() {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (!ui || !portrait) return;
    Image* picture = nullptr;
    if (object().findComponent<Playercontroller>())
        picture = ui->Playerpicture.get();
    else if (object().findComponent<AIplayercontroller>())
        picture = ui->AIplayerpicture.get();
    if (!picture) return;
    picture->texture = portrait;
    picture->color = glm::vec4(1.0f);
    // The drawn stand-in face under the picture gives way to the portrait.
    for (SceneObject* child : picture->object().children()) child->setOn(false);
}

}  // namespace kd::content
