#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go last added first (a later one may lean on an earlier one), each out of the
    // list before its destructor runs, so that destructor may still look at its object and at the
    // components not yet gone.
    while (!components_.empty()) {
        std::unique_ptr<Component> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
    // The tree stays whole whichever of a parent and a child is freed first.
    if (parent_) std::erase(parent_->children_, this);
    for (SceneObject* ch : children_) ch->parent_ = nullptr;
}

bool SceneObject::activeInTree() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->on_ || o->limbo_) return false;
    return true;
}

void SceneObject::setOn(bool active) {
    if (on_ == active) return;
    const bool wasActive = activeInTree();
    on_ = active;
    if (limbo_) return;
    if (wasActive && !activeInTree())
        engine_->deactivateTree(*this);
    else
        engine_->refreshTree(*this);
}

void SceneObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log::error("An object cannot be put under its own child: " + name_);
            return;
        }
    const bool wasActive = activeInTree();
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    if (limbo_) return;
    if (wasActive && !activeInTree())
        engine_->deactivateTree(*this);
    else if (!wasActive && activeInTree())
        engine_->refreshTree(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name) return c;
        if (SceneObject* d = c->findChild(name)) return d;
    }
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    engine_->registerComponent(ref);
    components_.push_back(std::move(c));
    if (!limbo_) engine_->refreshComponent(ref);
}

void SceneObject::removeComponent(Component& component) {
    if (component.owner_ != this || component.removed_) return;
    component.removed_ = true;
    engine_->pendingFree_ = true;
}

bool SceneObject::broadcast(std::string_view operation) {
    bool any = false;
    // Index loop: an operation may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->removed_ && c->receive(operation)) any = true;
    }
    return any;
}

}  // namespace kd
