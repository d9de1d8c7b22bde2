#pragma once
// The character reward popup, opened by Next on the level-complete screen after levels 6 and 12:
// offers the first still-locked character of a fixed list, to claim, to claim after a video, or to
// decline; every way out continues to the next level.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace kd {
class Image;
}
class Levelcompletescript;

// The popup closes (claimed, watched or dismissed) while it is still active: the level-complete
// screen that opened it goes on to the next level.
struct RewardPopupDone {
    Levelcompletescript* screen;
};

class Characterupgradepopup : public kd::ComponentOf<Characterupgradepopup> {
public:
    static inline kd::EngineRef<Characterupgradepopup> instance;

    kd::Ref<kd::Image> Charimg;
    std::vector<kd::TexturePtr> Allcharimgs;  // one per candidate, in the list's order
    kd::Ref<Levelcompletescript> _levelcompleteref;
    int Chartobeunlockedindexvalue = -1;
    const std::vector<int> Checkselectedcharindex{2, 3, 4, 6};
    bool Isvideowatched = false;

    void Claimbuttonclicked();
    void Watchvideobuttonclicked();
    void Closebuttonclicked();
    void WatchVideoSuccess() { Isvideowatched = true; }

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    void Unlockcharacternow();
    void continueToNextLevel();
};
