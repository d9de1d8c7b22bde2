/*
 * Hands out effect objects by kind, making a new copy on each request until the entry holds
 * Maximumvalue, and only then reusing copies that are switched off.
 */
#include "game/match/Poolmanager.h"

#include "engine/core/Engine.h"

kd::EngineRef<Poolmanager> Poolmanager::Obj;

kd::SceneObject* Poolmanager::GetPoolobject(int indexvalue) {
    TypeofBullets& entry = Allpoolobjects.at(static_cast<std::size_t>(indexvalue));
    // Copies destroyed elsewhere leave empty references. Removing them makes room for new copies
    // and lets the loop below use each reference unchecked.
    std::erase_if(entry.Objectpool, [](const kd::Ref<kd::SceneObject>& r) { return !r; });
    if (static_cast<int>(entry.Objectpool.size()) < entry.Maximumvalue) {
        if (!entry.Objecttoinstantiate) return nullptr;
        kd::SceneObject& copy = engine().spawn(*entry.Objecttoinstantiate);
        entry.Objectpool.emplace_back(copy);
        copy.setParent(nullptr);
        return &copy;
    }
    for (auto& r : entry.Objectpool) {
        if (!r->isOn()) {
            r->setOn(true);
            r->setParent(nullptr);
            return r.get();
        }
    }
    return nullptr;
}

void Poolmanager::remapRefs(const kd::RefRemap& m) {
    for (auto& e : Allpoolobjects) {
        m(e.Objecttoinstantiate);
        m(e.Objectpool);
    }
}
