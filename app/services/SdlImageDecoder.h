#pragma once
// Pictures from outside decoded with SDL2_image, PNG and JPEG only, after the header's size was
// checked (so a small file that claims a huge picture is never decoded).
#include "engine/services/Images.h"

namespace kd::app {

class SdlImageDecoder final : public ImageDecoder {
public:
    // Without `keepPixels` (a run nobody sees) a picture is decoded in full, so it is taken or
    // refused as in the window, but only its size is kept: nothing would ever draw the pixels.
    explicit SdlImageDecoder(bool keepPixels = true) : keepPixels_(keepPixels) {}
    TexturePtr decode(std::string_view bytes, std::string& why) override;

private:
    bool keepPixels_;
};

}  // namespace kd::app
