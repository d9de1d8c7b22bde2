/*
 * Opening a top card's page switches off the card faces showing elsewhere and remembers them, so
 * closing it switches on just those.
 */
#include "content/progression/Cardstack.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace kd::content {

namespace {
bool inside(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
}  // namespace

void Topcard::onEnabled() {
    putAway_.clear();
    for (const auto& o : engine().objects()) {
        // A face already hidden is not recorded, so closing this page leaves it hidden.
        if (o->destroyed() || !o->activeInTree() || !o->findComponent<Cardface>()) continue;
        // Without this the page would switch off its own face.
        if (inside(*o, object())) continue;
        o->setOn(false);
        putAway_.emplace_back(o.get());
    }
}

void Topcard::onDisabled() {
    for (auto& card : putAway_)
        if (card) card->setOn(true);
    putAway_.clear();
}

}  // namespace kd::content
