#pragma once
// The start scene's cross-promotion menu: it fetches the catalogue, writes the rate-us level and
// text and the mini-ad settings into the ad manager, shows the menu ad (with its close button 5 s
// later) or not, and sets up the three mini-ad buttons. When the catalogue cannot be had or read,
// or there is no menu ad, the ad manager moves on to the next scene: nothing from outside keeps
// the player in the start scene.
//
// Whatever the catalogue says, what it costs is bounded: the first sixteen apps are read; only the
// pictures that can be seen are fetched (the top menu-ad button's, the last app's mini ads), one
// request at a time; one decoded copy per address, within the pictures' budget (PictureCache); and
// a closed menu lets its buttons and their pictures go.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace kd {
class SceneObject;
}

class XMLMenu : public kd::ComponentOf<XMLMenu> {
public:
    std::string _link;  // the catalogue's address, a setting
    kd::Ref<kd::SceneObject> _promoButton;
    kd::Ref<kd::SceneObject> _parent;
    kd::Ref<kd::SceneObject> _menuadd;
    kd::Ref<kd::SceneObject> _closemenuadbutton;

    // Hides the menu ad and lets the ad manager load the next scene.
    void closemenuad();

    bool receive(std::string_view op) override;
    void remapRefs(const kd::RefRemap& remap) override;

    // A request that has not finished after this many seconds of unscaled game time counts as
    // failed (the client's own limit is 30 s; this one holds even for a client that never ends).
    // Headless runs wait for each answer at the frame boundary, so fast stepping loses no catalogue.
    float Requestlimitseconds = 40.0f;

protected:
    void onFirstFrame() override;

private:
    kd::Routine Fetchcatalogue();
    kd::Routine CallClosebutton();
    // The ad manager's, or a plain load of the next scene when there is no manager.
    void Callnextscene();
};

// An image address of the catalogue against the catalogue's own address: relative ones ("a.png",
// "/img/a.png") resolve as a browser would; addresses with a scheme stay as they are.
std::string Resolveaddress(const std::string& base, const std::string& address);
