#pragma once
// One entry of the roster: a character, how it is unlocked (coins, or a number of rewarded videos)
// and its controls. Looking at an unlocked character selects it at once.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace kd {
class Image;
class SceneObject;
class Text;
}  // namespace kd
class Characterscontainer;

class Characterunlock : public kd::ComponentOf<Characterunlock> {
public:
    enum class Unlocktype { Watchvideotype = 0, Puchasewithcoins = 1 };

    static inline kd::EngineRef<Characterunlock> instance;

    int Characterindexvalue = 1;
    bool Isavailable = true;
    Unlocktype currentcharacterunlock = Unlocktype::Puchasewithcoins;
    kd::Ref<kd::Image> Currentcharicon;
    kd::TexturePtr currentcharavatar;
    int Priceofcharacter = 0;
    kd::Ref<kd::Text> Charpricetext;
    kd::Ref<kd::SceneObject> Purchasesetup;
    kd::Ref<kd::SceneObject> Watchvideosetup;
    kd::Ref<Characterscontainer> currentcharactercontainer;
    kd::Ref<kd::SceneObject> Selectbuttonobj;
    kd::Ref<kd::SceneObject> Watchvideobuttonobj;
    kd::Ref<kd::Text> Watchvideotext;
    int Noofvideostounlock = 1;
    bool Iswatchvideoseen = false;

    void Checkcharacterstatus();
    void Unlockcharacter();
    void Selectbuttonfunction();
    void WatchVideoSuccess() { Iswatchvideoseen = true; }

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

private:
    void Characterunlocked();
};
