#pragma once
// Puts the fighter's painted portrait into its side's picture on the health panel when the fighter
// starts or is shown again, whichever controller the spawner left on it.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace kd::content {

class Portraitbinder : public ComponentOf<Portraitbinder> {
public:
    TexturePtr portrait;

protected:
    void onFirstFrame() override;
    void onEnabled() override;

private:
    void bind();
    bool started_ = false;
};

}  // namespace kd::content
