#pragma once
// The roster screen: one character's display model at a time, Select and Watch-video buttons that
// act on the entry made current last, and, on closing, the selected character's fighter in the
// arena (shown again, or spawned when the scene has none of that character). While it is open the
// match is paused and taps do not kick. The match interface opens it as its upgrade page.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class Canvas;
class CanvasFit;
class UiHitTester;
class SceneObject;
}  // namespace kd
class Characterunlock;
class Gamemanager;
class Gamesoundmanager;

// The roster's buttons act on the entry made current last: Select (`select`) or Watch video.
struct RosterEntryPressed {
    Characterunlock* entry;
    bool select;
};

class Characterscontainer : public kd::ComponentOf<Characterscontainer> {
public:
    std::vector<kd::Ref<kd::SceneObject>> Allcharacters;  // element k: character k + 1
    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<Gamesoundmanager> Currentgamesoundmanager;
    kd::Ref<kd::Canvas> Upgradecanvas;
    kd::Ref<kd::CanvasFit> Upgradecanvasscaler;
    kd::Ref<kd::UiHitTester> Upgradecanvasraycaster;
    kd::Ref<Characterunlock> Currentcharacterref;

    // The roster of the running scene, or nullptr.
    static Characterscontainer* Instance() { return _instance.get(); }

    void Showupgrade();
    void Closebuttonfunc();
    void Closeupgrade();
    void Selectbuttonclicked();
    void Watchvideobuttonclicked();
    void Showselectedchar(int indexvalue);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    static inline kd::EngineRef<Characterscontainer> _instance;

    void Setcanvasstatus(bool Status);
};
