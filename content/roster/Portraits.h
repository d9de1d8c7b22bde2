#pragma once
// A character's portrait for the interface: a round head-and-shoulders picture painted from its
// look (skin, hair, outfit colours, mask or headband), so icons match the fighter.
#include "content/fighter/FighterLook.h"
#include "engine/render/Texture.h"

namespace kd::content {

inline constexpr int kPortraitSize = 128;

// Painted once per look name and shared after that.
TexturePtr portraitOf(const FighterLook& look);

}  // namespace kd::content
