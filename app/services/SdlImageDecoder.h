#pragma once
// Pictures from outside decoded with SDL2_image, PNG and JPEG only, after the header's size was
// checked (so a small file that claims a huge picture is never decoded).
#include "engine/services/Images.h"

namespace kd::app {

class SdlImageDecoder final : public ImageDecoder {
public:
    TexturePtr decode(std::string_view bytes, std::string& why) override;
};

}  // namespace kd::app
