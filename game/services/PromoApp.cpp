/*
 * Puts a picture and an address on a button and hands that address to the link opener when it is
 * tapped.
 */
#include "game/services/PromoApp.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/Openlink.h"

void PromoApp::Setup(kd::TexturePtr sprite, const std::string& url) {
    _url = url;
    if (kd::Image* img = _image.get()) img->texture = std::move(sprite);
    if (kd::Button* button = object().findComponent<kd::Button>()) {
        button->onTap.removeAllListeners();
        // The listener holds a Ref instead of `this`, so a tap after this component has gone does
        // nothing.
        kd::Ref<PromoApp> self(this);
        button->onTap.subscribe([self] {
            if (PromoApp* p = self.get()) p->OnClick();
        });
    }
}

void PromoApp::OnClick() {
    kd::log::error(Printable(_url) + "_url");
    Openlink(engine(), _url);
}
