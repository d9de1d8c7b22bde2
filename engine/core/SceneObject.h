#pragma once
// A node of the scene tree. The engine owns every object; a parent's children are destroyed with
// it. Components are owned by their object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace kd {

class Engine;

class SceneObject : public Trackable {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool isOn() const { return on_; }
    bool activeInTree() const;
    void setOn(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // worldPositionStays keeps the world placement (position and rotation) across the re-parenting.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;  // depth-first, by name

    bool destroyed() const { return pendingDestroy_; }
    // When it was made, counted across the whole engine: scene order (the order the engine walks
    // its objects in) is the order of these numbers.
    std::uint64_t creationOrder() const { return order_; }

    template <class T, class... Args>
    T& attach(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // A component of a final class is that class exactly: one type comparison instead of a walk
    // through the bases (the interface asks each object for half a dozen kinds every layout).
    template <class T>
    static T* componentAs(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    T* findComponent() const {
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* findInChildren(bool includeInactive = false) const {
        if (auto* t = findComponent<T>()) return t;
        for (auto* ch : children_)
            if (includeInactive || ch->isOn())
                if (auto* t = ch->findInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void findAllInChildren(std::vector<T*>& out) const {
        for (auto* t : findComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->findAllInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The component gets no further per-frame calls; its disabled and destroyed hooks run, and it is
    // freed, at the end of the frame.
    void removeComponent(Component& component);

    // Calls the named operation on every component of this object. Returns whether any had it.
    bool broadcast(std::string_view operation);

    void keepAcrossScenes() { keptAcrossScenes_ = true; }
    bool keptAcrossScenes() const { return keptAcrossScenes_; }

private:
    friend class Engine;
    friend class Component;

    void attach(std::unique_ptr<Component> c);

    Engine* engine_;
    std::string name_;
    bool on_ = true;
    bool pendingDestroy_ = false;
    bool keptAcrossScenes_ = false;
    bool limbo_ = false;  // a template prototype or a scene still loading: not part of the game
    int layer_ = 0;
    std::uint64_t order_ = 0;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kd
