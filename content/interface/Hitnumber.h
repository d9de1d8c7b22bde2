#pragma once
// The damage counter stands where the kick landed: from the frame the counter shows, it is placed on
// the screen over the point of contact (the struck fighter's head, chest or shins, by the kick's
// height) and rises a little while it counts down, kept inside the window and under the header's
// panels, level and coins. Pure look: the counter's
// text and its showing and hiding stay the interface's.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kd::content {

class Hitnumber : public ComponentOf<Hitnumber> {
public:
    bool onPlayer = true;  // the counter of hits on the player (else on the rival)
    float above = 70.0f;   // reference units over the contact
    float rise = 50.0f;    // reference units it climbs over a second
    float margin = 90.0f;  // kept this far inside the window's edges

protected:
    void onEnabled() override;
    void onAfterFrame() override;

private:
    void place();
    bool placed_ = false;  // the contact has been taken for this showing
    glm::vec3 contact_{0.0f};
    float shown_ = 0.0f;  // seconds of scaled time since the counter showed
};

}  // namespace kd::content
