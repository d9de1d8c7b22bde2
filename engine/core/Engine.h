#pragma once
// The engine: owns the scene's objects and runs the frame.
//
// One call, step(dt), runs a frame in this order:
//   outside work that finished meanwhile is handed over (subsystems' frameStart)
//   first-frame calls of components that have not started yet
//   physics steps (each: components' onPhysicsStep, then the subsystems' physicsStep)
//   due delayed calls, then routines
//   first-frame calls (onFirstFrame) of components made meanwhile
//   per-frame calls (onFrame)
//   animation (subsystems' animate)
//   after-frame updates (onAfterFrame)
//   tweens (subsystems' tweens)
//   end of frame: removed components and destroyed objects are freed, a requested scene is
//   switched in, the store commits the frame's writes
// The app then renders. Input is written by the app before step() and its edges cleared after.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineCensus.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Notices.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

class Engine {
public:
    // Without a store the engine keeps progress in memory only.
    explicit Engine(std::unique_ptr<KeyValueStore> store = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void step(float dt);

    // The engine that steps now or, between steps, the newest one alive (see EngineValue.h);
    // nullptr when none is. The game's static facades (Database) reach their engine through it.
    static Engine* running();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    KeyValueStore& store() { return *store_; }
    TemplateLibrary& templates() { return templates_; }
    SceneRegistry& scenes() { return scenes_; }
    // What the game's parts tell each other (see Notices.h).
    Notices& notices() { return notices_; }

    template <class T, class... Args>
    T& addSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* subsystem() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of a template by name (nullptr and a log line when there is none) or of an
    // object; the created and enabled hooks of the copy run inside the call.
    SceneObject* spawn(const std::string& templateName, SceneObject* parent = nullptr);
    SceneObject& spawn(const SceneObject& original, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame; children go with their parent.
    void destroy(SceneObject& object);

    SceneObject* find(std::string_view name) const;  // active objects only, first made first
    template <class T>
    T* findFirstOfType() const {
        for (const auto& o : objects_)
            if (o->activeInTree())
                if (T* t = o->findComponent<T>()) return t;
        return nullptr;
    }
    // Every enabled component of exactly type T on an active object, in the order they were made.
    // Subsystems use it instead of walking every object each frame.
    template <class T>
    void collect(std::vector<T*>& out) const {
        out.clear();
        if (const std::vector<Component*>* list = indexOf(typeid(T)))
            for (Component* c : *list)
                if (c->enabledInTree()) out.push_back(static_cast<T*>(c));
    }
    // The component of exactly type T that has this creation order, while it is not freed: for a
    // pass that calls out to scripts, which may destroy (or, loading a scene now, free) what it
    // has yet to reach.
    template <class T>
    T* componentOfType(std::uint64_t order) const {
        const std::vector<Component*>* list = indexOf(typeid(T));
        if (!list) return nullptr;
        auto at =
            std::lower_bound(list->begin(), list->end(), order,
                             [](const Component* c, std::uint64_t o) { return c->creationOrder() < o; });
        return at != list->end() && (*at)->creationOrder() == order ? static_cast<T*>(*at) : nullptr;
    }
    // Bumped whenever components are freed (at the end of a frame, or by a scene loaded now): a
    // list of components made earlier holds only live ones while it stays the same.
    std::uint64_t freePasses() const { return freePasses_; }
    EngineCensus census() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }

    // --- scenes ---
    // Both switch at the end of the current frame. The background load builds the new scene off
    // to the side first and switches it in a frame later; its progress is shared.
    void changeScene(const std::string& name);
    void changeScene(int buildIndex);
    std::shared_ptr<const SceneLoad> changeSceneInBackground(const std::string& name);
    std::shared_ptr<const SceneLoad> changeSceneInBackground(int buildIndex);
    // Builds and switches in a scene now; for start-up and tests.
    void changeSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return scenes_.indexOf(activeScene_); }
    // Counts the scene switches so far. A frame that ends with a switch shows the new scene before
    // any of its first-frame hooks ran (its looks, texts and crowds not yet set up): a window
    // shows the next frame instead.
    std::uint64_t sceneSwitches() const { return sceneSwitches_; }
    // Called after each scene switch with the new scene's name; dropped when `owner` is gone.
    void addSceneLoadedListener(const Trackable& owner, std::function<void(const std::string&)> listener);

    // Set by the app when a quit is asked for (window closed, Esc); the game may set it too.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    friend class SceneObject;
    friend class Component;

    static void gatherParts(const SceneObject& o, std::vector<const Trackable*>& parts);
    void checkCopyLetGo(const std::vector<const Trackable*>& parts, const std::vector<long>& before,
                        const std::vector<SceneObject*>& made);
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent, RefRemap& remap,
                          std::vector<SceneObject*>& made);
    SceneObject* prototypeOf(const std::string& name);  // built on first use; nullptr if unknown

    // Brings one component's lifecycle in line with its object's state.
    void refreshComponent(Component& c);
    void refreshTree(SceneObject& root);
    void deactivateTree(SceneObject& root);

    void startPass();
    void endOfFrame();
    void freeDestroyed();
    void switchScene(const std::string& name);
    void buildStaged(const std::string& name);
    void activateStaged();

    // First, so it goes last: the game's static values outlive every object that may read them.
    EngineValues values_;
    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    Notices notices_;
    Input input_;
    std::unique_ptr<KeyValueStore> store_;
    TemplateLibrary templates_;
    SceneRegistry scenes_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;

    // Registers a component made or copied onto an object, under its exact type (see collect). It
    // leaves the index when it is freed (unindexFreeing).
    void registerComponent(Component& c) {
        c.order_ = ++componentOrder_;
        byType_[std::type_index(typeid(c))].push_back(&c);
    }
    const std::vector<Component*>* indexOf(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : &it->second;
    }
    void unindexFreeing();
    // The frame passes walk only the components that are on and still want calls, in the order
    // they were made (objects first made first, their components in order).
    void makeLive(Component& c);
    void pruneLive();
    template <class Fn>
    void eachLive(Fn&& fn);

    std::vector<std::unique_ptr<SceneObject>> objects_;  // in the order they were made
    // Every component on an object (prototypes' too), by exact type, in the order they were made.
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    // Components switched on that have not had their first-frame call yet, in the order they came on.
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> live_;  // sorted by Component::order_
    std::uint64_t liveEdits_ = 0;   // bumps whenever live_ gains or loses an entry
    std::uint64_t componentOrder_ = 0;
    std::uint64_t objectOrder_ = 0;
    std::uint64_t freePasses_ = 0;
    std::vector<std::unique_ptr<SceneObject>> prototypes_;
    std::vector<std::pair<std::string, SceneObject*>> prototypeIndex_;

    bool buildingPrototype_ = false;
    bool buildingStaged_ = false;
    bool pendingFree_ = false;
    bool quit_ = false;
    std::string activeScene_;
    std::string requestedScene_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::uint64_t sceneSwitches_ = 0;
    bool stepping_ = false;    // inside step(): a second step or a scene switched now is a fault
    bool asyncBuilt_ = false;  // the background scene is built and waits to be switched in
    std::vector<SceneObject*> staged_;
    struct Listener {
        std::weak_ptr<LifeToken> owner;
        std::function<void(const std::string&)> fn;
    };
    std::vector<Listener> sceneLoadedListeners_;
};

}  // namespace kd
