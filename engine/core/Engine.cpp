#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Invariant.h"

#include <algorithm>
#include <array>

#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"

namespace kd {

// Takes the matching items out of the list (the rest keep their order), then frees them. Each
// destructor runs while the list is whole again, so it may still look through it.
// Objects go in the order they were made (a parent usually before its children, which then see no
// parent); components last added first, as members of a class do, since a later one may lean on an
// earlier one.
enum class FreeOrder { AsMade, LastFirst };

template <class T, class Pred>
static void freeWhere(std::vector<std::unique_ptr<T>>& items, FreeOrder order, Pred pred) {
    std::vector<std::unique_ptr<T>> dying;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (pred(*items[i])) {
            dying.push_back(std::move(items[i]));
        } else {
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
    }
    items.resize(kept);
    if (order == FreeOrder::LastFirst) std::reverse(dying.begin(), dying.end());
    for (auto& item : dying) item.reset();
}

Engine::Engine(std::unique_ptr<KeyValueStore> store)
    : store_(store ? std::move(store) : std::make_unique<MemoryStore>()) {
    values_.setEngine(this);
}

Engine* Engine::running() {
    return EngineValues::running().engine();
}

Engine::~Engine() {
    // Shutdown frees objects without hooks, always: whoever owns the engine may already have torn
    // down what the hooks would reach. A component's destructor releases what it owns; objects go
    // before the subsystems they may be registered with.
    scheduler_.clear();
    live_.clear();
    byType_.clear();
    freeWhere(objects_, FreeOrder::AsMade, [](const SceneObject&) { return true; });
    freeWhere(prototypes_, FreeOrder::AsMade, [](const SceneObject&) { return true; });
    staged_.clear();
    store_->commit();
}

// ---------------------------------------------------------------- lifecycle

void Engine::refreshComponent(Component& c) {
    SceneObject& o = *c.owner_;
    if (c.removed_ || o.pendingDestroy_) return;
    if (!o.activeInTree()) {
        if (c.on_) {
            c.on_ = false;
            c.onDisabled();
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.onCreated();
    }
    // onCreated may have changed things: look again.
    const bool want = c.enabled_ && !c.removed_ && o.activeInTree();
    if (want && !c.on_) {
        c.on_ = true;
        if (!c.started_) pendingStart_.emplace_back(c);
        if (!c.live_) makeLive(c);
        c.onEnabled();
    } else if (!want && c.on_) {
        c.on_ = false;
        c.onDisabled();
    }
}

void Engine::refreshTree(SceneObject& root) {
    if (!root.activeInTree()) return;
    for (std::size_t i = 0; i < root.components_.size(); ++i) refreshComponent(*root.components_[i]);
    const auto children = root.children_;  // hooks may re-parent
    for (SceneObject* ch : children) refreshTree(*ch);
}

void Engine::deactivateTree(SceneObject& root) {
    scheduler_.stopRoutinesOf(root);
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (c.on_) {
            c.on_ = false;
            c.onDisabled();
        }
    }
    // The children as they were before any hook below runs (a hook may re-parent). Most objects
    // have a handful, kept on the stack: a scene switch comes through here for every object.
    constexpr std::size_t kFew = 16;
    const std::size_t n = root.children_.size();
    if (n <= kFew) {
        std::array<SceneObject*, kFew> few;
        std::copy(root.children_.begin(), root.children_.end(), few.begin());
        for (std::size_t i = 0; i < n; ++i) deactivateTree(*few[i]);
        return;
    }
    const auto children = root.children_;
    for (SceneObject* ch : children) deactivateTree(*ch);
}

// ---------------------------------------------------------------- frame

void Engine::startPass() {
    // Only the components that came on since the last pass; a start may switch more on.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> due;
        due.swap(pendingStart_);
        for (const Ref<Component>& r : due) {
            Component* c = r.get();
            if (c && c->on_ && !c->started_ && !c->removed_) {
                c->started_ = true;
                c->onFirstFrame();
            }
        }
    }
}

void Engine::makeLive(Component& c) {
    if (c.skipCalls_ == Component::kSkipAll) return;
    c.live_ = true;
    ++liveEdits_;
    auto at = std::upper_bound(live_.begin(), live_.end(), c.order_,
                               [](std::uint64_t order, const Component* x) { return order < x->order_; });
    live_.insert(at, &c);
}

void Engine::pruneLive() {
    const std::size_t dropped = std::erase_if(live_, [](Component* c) {
        const bool drop = !c->on_ || c->removed_ || c->skipCalls_ == Component::kSkipAll;
        if (drop) c->live_ = false;
        return drop;
    });
    if (dropped) ++liveEdits_;
}

template <class Fn>
void Engine::eachLive(Fn&& fn) {
    // Walks by the order components were made: a call may switch others on (a later one still
    // gets its turn in this pass) or, loading a scene at once, drop some, so after a call that
    // changed the list the next one is looked up again by order. Components made during the pass
    // have not started yet.
    std::size_t at = 0;
    while (at < live_.size()) {
        Component* c = live_[at];
        const std::uint64_t done = c->order_;
        const std::uint64_t edits = liveEdits_;
        if (c->on_ && !c->removed_ && c->started_) fn(*c);
        if (liveEdits_ == edits) {
            ++at;
            continue;
        }
        at = static_cast<std::size_t>(
            std::upper_bound(live_.begin(), live_.end(), done,
                             [](std::uint64_t order, const Component* x) { return order < x->order_; }) -
            live_.begin());
    }
}

void Engine::step(float dt) {
    KD_INVARIANT(!stepping_, "Engine::step called from inside a step");
    stepping_ = true;
    struct StepDone {
        bool& stepping;
        ~StepDone() { stepping = false; }
    } done{stepping_};
    values_.makeRunning();
    const int physicsSteps = clock_.beginFrame(dt);
    for (auto& sub : subsystems_) sub->frameStart();
    startPass();
    for (int s = 0; s < physicsSteps; ++s) {
        eachLive([](Component& c) {
            if (!(c.skipCalls_ & Component::kSkipPhysicsStep)) c.onPhysicsStep();
        });
        for (auto& sub : subsystems_) sub->physicsStep(Clock::kFixedStep);
    }
    scheduler_.runDue(clock_.timePrecise());
    scheduler_.resumeRoutines(clock_.timePrecise());
    startPass();
    eachLive([](Component& c) {
        if (!(c.skipCalls_ & Component::kSkipFrame)) c.onFrame();
    });
    for (auto& sub : subsystems_) sub->animate(clock_.frameSeconds());
    eachLive([](Component& c) {
        if (!(c.skipCalls_ & Component::kSkipAfterFrame)) c.onAfterFrame();
    });
    for (auto& sub : subsystems_) sub->tweens(clock_.frameSeconds());
    endOfFrame();
    input_.endFrame();
    clock_.endFrame();
}

void Engine::endOfFrame() {
    pruneLive();
    freeDestroyed();
    if (asyncLoad_ && !asyncLoad_->done) {
        // Built at the end of one frame, switched in at the end of the next (an empty scene too).
        if (!asyncBuilt_) {
            buildStaged(asyncLoad_->scene);
            asyncBuilt_ = true;
            asyncLoad_->progress = 0.9f;
        } else {
            asyncBuilt_ = false;
            activateStaged();
            asyncLoad_->progress = 1.0f;
            asyncLoad_->done = true;
            asyncLoad_.reset();
        }
    } else if (!requestedScene_.empty()) {
        std::string name = std::move(requestedScene_);
        requestedScene_.clear();
        switchScene(name);
    }
    store_->commit();
}

static bool underDestroyed(const SceneObject* o) {
    for (const SceneObject* p = o->parent(); p; p = p->parent())
        if (p->destroyed()) return true;
    return false;
}

void Engine::freeDestroyed() {
    if (!pendingFree_) return;
    // Hooks first, while every object still exists. They may destroy or remove more, which is
    // freed now too: repeat until a pass finds nothing new (a component's hooks run only once).
    while (pendingFree_) {
        pendingFree_ = false;
        // Children never outlive their parent, even ones given to it after the destroy call.
        for (auto& o : objects_)
            if (!o->pendingDestroy_ && underDestroyed(o.get())) o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            SceneObject* o = objects_[i].get();
            for (std::size_t j = 0; j < o->components_.size(); ++j) {
                Component& c = *o->components_[j];
                if (!o->pendingDestroy_ && !c.removed_) continue;
                if (c.on_) {
                    c.on_ = false;
                    c.onDisabled();
                }
                if (c.awoken_) {
                    c.awoken_ = false;
                    c.onDestroyed();
                }
            }
            if (o->pendingDestroy_) scheduler_.stopRoutinesOf(*o);
        }
    }
    pruneLive();  // nothing about to be freed may stay in the list
    // Nor in the scene still loading: its builder may have destroyed some of what it made.
    std::erase_if(staged_, [](const SceneObject* o) { return o->pendingDestroy_; });
    unindexFreeing();
    for (auto& o : objects_)
        if (!o->pendingDestroy_)
            freeWhere(o->components_, FreeOrder::LastFirst, [](const Component& c) { return c.removed_; });
    freeWhere(objects_, FreeOrder::AsMade, [](const SceneObject& o) { return o.pendingDestroy_; });
}

void Engine::unindexFreeing() {
    // Marked first, then every list is swept once: a scene switch frees thousands at a time.
    bool any = false;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (o->pendingDestroy_ || c->removed_) c->freeing_ = any = true;
    if (!any) return;
    ++freePasses_;
    for (auto& [kind, list] : byType_) std::erase_if(list, [](const Component* c) { return c->freeing_; });
}

EngineCensus Engine::census() const {
    EngineCensus n;
    n.sceneObjects = objects_.size();
    n.prototypeObjects = prototypes_.size();
    for (const auto& o : objects_) n.components += o->components_.size();
    for (const auto& o : prototypes_) n.components += o->components_.size();
    for (const auto& [kind, list] : byType_) n.indexedComponents += list.size();
    n.indexedTypes = byType_.size();
    n.liveComponents = live_.size();
    n.pendingStarts = pendingStart_.size();
    n.delayedCalls = scheduler_.pendingCount();
    n.routines = scheduler_.routineCount();
    n.sceneLoadedListeners = sceneLoadedListeners_.size();
    return n;
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref.order_ = ++objectOrder_;
    ref.limbo_ = buildingPrototype_ || buildingStaged_;
    if (buildingPrototype_)
        prototypes_.push_back(std::move(obj));
    else
        objects_.push_back(std::move(obj));
    // A template first used by a scene builder is built then, but it stays a prototype.
    if (buildingStaged_ && !buildingPrototype_) staged_.push_back(&ref);
    if (parent) ref.setParent(parent, false);
    return ref;
}

void Engine::destroy(SceneObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingFree_ = true;
    for (SceneObject* ch : object.children_) destroy(*ch);
}

SceneObject& Engine::copyTree(const SceneObject& original, SceneObject* parent, RefRemap& remap,
                              std::vector<SceneObject*>& made) {
    SceneObject& copy = createObject(original.name_);
    copy.limbo_ = true;  // no hooks until every reference points into the copy
    copy.on_ = original.on_;
    copy.layer_ = original.layer_;
    copy.transform_.copyValuesFrom(original.transform_);
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    remap.add(&original, &copy);
    made.push_back(&copy);
    for (const auto& c : original.components_) {
        if (c->removed_) continue;
        auto cc = c->clone();
        remap.add(c.get(), cc.get());
        cc->owner_ = &copy;
        registerComponent(*cc);
        copy.components_.push_back(std::move(cc));
    }
    for (const SceneObject* ch : original.children_)
        if (!ch->pendingDestroy_) copyTree(*ch, &copy, remap, made);
    return copy;
}

namespace {

// How many references hold each part of the tree a copy is made of (its objects and components),
// in the order copyTree walks them.
std::vector<long> holdersOf(const std::vector<const Trackable*>& parts) {
    std::vector<long> counts;
    counts.reserve(parts.size());
    for (const Trackable* t : parts) counts.push_back(t->lifeToken().use_count());
    return counts;
}

std::string typeName(const Trackable& t) {
    const char* mangled = typeid(t).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
    // A test's own classes sit in an unnamed namespace; the name alone says enough.
    constexpr std::string_view unnamed = "(anonymous namespace)::";
    for (std::size_t at; (at = name.find(unnamed)) != std::string::npos;) name.erase(at, unnamed.size());
    return name;
}

std::string describe(const Trackable& t) {
    if (const auto* o = dynamic_cast<const SceneObject*>(&t)) return "'" + o->name() + "'";
    if (const auto* c = dynamic_cast<const Component*>(&t))
        return typeName(*c) + " on '" + c->object().name() + "'";
    return typeName(t);
}

}  // namespace

// The parts of a tree that copyTree copies: the objects not being destroyed and their components
// not removed.
void Engine::gatherParts(const SceneObject& o, std::vector<const Trackable*>& parts) {
    parts.push_back(&o);
    for (const auto& c : o.components_)
        if (!c->removed_) parts.push_back(c.get());
    for (const SceneObject* ch : o.children_)
        if (!ch->pendingDestroy_) gatherParts(*ch, parts);
}

// A reference holds its target's life token, so every reference a copy still has into the original
// shows as one more holder of that part of the original. The copy's components said which
// references to remap (remapRefs); one they forgot would leave the copy acting on the template.
void Engine::checkCopyLetGo(const std::vector<const Trackable*>& parts, const std::vector<long>& before,
                            const std::vector<SceneObject*>& made) {
    if (holdersOf(parts) == before) return;
    // Found out which component still holds what: a second copy of each takes its references, and
    // the parts of the original that gain holders are the ones it points at.
    std::string found;
    for (SceneObject* o : made)
        for (auto& c : o->components_) {
            const std::vector<long> without = holdersOf(parts);
            std::unique_ptr<Component> probe = c->clone();
            const std::vector<long> with = holdersOf(parts);
            probe.reset();
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (with[i] > without[i])
                    found += (found.empty() ? "" : "; ") + describe(*c) + " still points at " +
                             describe(*parts[i]);
        }
    if (found.empty()) found = "a reference held outside the copied components";
    const std::string what = "a template copy still points into its original: " + found;
    invariantBroken(what.c_str(), __func__);
}

SceneObject& Engine::spawn(const SceneObject& original, SceneObject* parent) {
    RefRemap remap;
    std::vector<SceneObject*> made;
    std::vector<const Trackable*> parts;
    gatherParts(original, parts);
    const std::vector<long> before = holdersOf(parts);
    SceneObject& root = copyTree(original, nullptr, remap, made);
    for (SceneObject* o : made)
        for (auto& c : o->components_) c->remapRefs(remap);
    checkCopyLetGo(parts, before, made);
    // Parented while still in limbo, so the hooks run once, below, in the copy's final place.
    if (parent) root.setParent(parent, false);
    for (SceneObject* o : made) o->limbo_ = buildingPrototype_ || buildingStaged_;
    if (!root.limbo_) refreshTree(root);
    return root;
}

SceneObject* Engine::prototypeOf(const std::string& name) {
    for (auto& [n, p] : prototypeIndex_)
        if (n == name) return p;
    auto it = templates_.builders_.find(name);
    if (it == templates_.builders_.end()) return nullptr;
    const bool was = buildingPrototype_;
    buildingPrototype_ = true;
    SceneObject& proto = it->second(*this);
    buildingPrototype_ = was;
    prototypeIndex_.emplace_back(name, &proto);
    return &proto;
}

SceneObject* Engine::spawn(const std::string& templateName, SceneObject* parent) {
    SceneObject* proto = prototypeOf(templateName);
    if (!proto) {
        log::error("No template named " + templateName);
        return nullptr;
    }
    return &spawn(*proto, parent);
}

SceneObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name_ == name && o->activeInTree()) return o.get();
    return nullptr;
}

void TemplateLibrary::add(std::string name, TemplateBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

// ---------------------------------------------------------------- scenes

void SceneRegistry::add(std::string name, SceneBuilder builder) {
    for (auto& e : scenes_)
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    scenes_.push_back(Entry{std::move(name), std::move(builder)});
}

int SceneRegistry::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::changeScene(const std::string& name) {
    if (scenes_.indexOf(name) < 0) {
        log::error("No scene named " + name);
        return;
    }
    requestedScene_ = name;
}

void Engine::changeScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        log::error("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    requestedScene_ = scenes_.nameAt(buildIndex);
}

std::shared_ptr<const SceneLoad> Engine::changeSceneInBackground(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene = name;
    if (scenes_.indexOf(name) < 0) {
        log::error("No scene named " + name);
        load->done = true;
        return load;
    }
    if (asyncLoad_) return asyncLoad_;  // one load at a time: the first one wins
    asyncLoad_ = load;
    return load;
}

std::shared_ptr<const SceneLoad> Engine::changeSceneInBackground(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        log::error("No scene at build index " + std::to_string(buildIndex));
        auto load = std::make_shared<SceneLoad>();
        load->done = true;
        return load;
    }
    return changeSceneInBackground(scenes_.nameAt(buildIndex));
}

void Engine::changeSceneNow(const std::string& name) {
    KD_INVARIANT(!stepping_, "a scene switched in the middle of a step (changeScene switches at its end)");
    if (scenes_.indexOf(name) < 0) {
        log::error("No scene named " + name);
        return;
    }
    switchScene(name);
}

void Engine::buildStaged(const std::string& name) {
    buildingStaged_ = true;
    scenes_.scenes_[scenes_.indexOf(name)].builder(*this);
    buildingStaged_ = false;
}

void Engine::activateStaged() {
    // The old scene goes: every object that does not survive, with its children.
    for (auto& sub : subsystems_) sub->sceneUnloading();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o->limbo_ || o->pendingDestroy_) continue;
        const SceneObject* root = o;
        while (root->parent_) root = root->parent_;
        if (!root->keptAcrossScenes_) {
            deactivateTree(*o);
            destroy(*o);
        }
    }
    freeDestroyed();
    std::vector<SceneObject*> fresh = std::move(staged_);
    staged_.clear();
    for (SceneObject* o : fresh) o->limbo_ = false;
    activeScene_ = asyncLoad_ ? asyncLoad_->scene : activeScene_;
    ++sceneSwitches_;
    // Created and enabled hooks in build order.
    for (SceneObject* o : fresh)
        if (o->activeInTree())
            for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
    std::erase_if(sceneLoadedListeners_,
                  [](const Listener& l) { return l.owner.expired() || !l.owner.lock()->alive; });
    const auto listeners = sceneLoadedListeners_;
    for (const auto& l : listeners)
        if (auto t = l.owner.lock(); t && t->alive) l.fn(activeScene_);
}

void Engine::switchScene(const std::string& name) {
    buildStaged(name);
    auto load = std::make_shared<SceneLoad>();
    load->scene = name;
    std::swap(load, asyncLoad_);
    activateStaged();
    std::swap(load, asyncLoad_);
}

void Engine::addSceneLoadedListener(const Trackable& owner,
                                    std::function<void(const std::string&)> listener) {
    sceneLoadedListeners_.push_back(Listener{owner.lifeToken(), std::move(listener)});
}

}  // namespace kd
