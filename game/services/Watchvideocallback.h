#pragma once
// Raises Watchedevent once its flag is set, after every frame's updates. The ad manager's routing
// does not set the flag; a screen that wants the event sets it itself.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

using Videowatched = std::function<void()>;

class Watchvideocallback : public kd::ComponentOf<Watchvideocallback> {
public:
    bool Isvideowatched = false;

    static Watchvideocallback* Instance() { return _instance.get(); }

    // Watchedevent: add returns a handle for remove.
    int AddWatchedevent(Videowatched callback);
    void RemoveWatchedevent(int handle);

protected:
    void onCreated() override { _instance = this; }
    void onAfterFrame() override;

private:
    static inline kd::EngineRef<Watchvideocallback> _instance;
    std::vector<std::pair<int, Videowatched>> Watchedevent;
    int nextHandle_ = 0;
};
