#pragma once
// A cross-promotion button: a promoted app's picture, and its link opened on a click.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class PromoApp : public kd::ComponentOf<PromoApp> {
public:
    kd::Ref<kd::Image> _image;
    std::string _url;

    // Shows `sprite` (none: no picture) and opens `url` on a click. A later Setup replaces both:
    // one click opens one link.
    void Setup(kd::TexturePtr sprite, const std::string& url);

    void remapRefs(const kd::RefRemap& remap) override { remap(_image); }

private:
    void OnClick();
};
