#pragma once
// Turns the fight camera to the side while a kick is under way, so the kicking leg and the contact
// are in the picture (from over the kicker's shoulder the body hides the leg, and a high kick reads
// as a head-butt). It sits between the victory lens and the shake holder, and swings its object
// about the upright axis through the fighters' midpoint, from wherever the director and the lens put
// the view, to an angle across the fighters' line (a little behind the kicker; more behind it on an
// upright screen, where the width is short), then eases back once the kick is over (with reduced
// motion it cuts there and back). Only the picture changes: nothing of the match reads this.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Basescript;

class Kickview : public kd::ComponentOf<Kickview> {
public:
    // Degrees between the kick's direction and the view's, seen from above (90: square to it).
    float Sideangle = 92.0f;
    float Uprightsideangle = 108.0f;  // on an upright screen
    float Pullin = 0.12f;             // share of the distance the view comes closer (wide screens)
    float Inseconds = 0.25f;          // to swing in as the kick starts
    float Outseconds = 0.5f;          // to swing back once it is over

    float weight() const { return weight_; }

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onAfterFrame() override;

private:
    float weight_ = 0.0f;  // 0: the director's view, 1: fully to the side
    float side_ = 0.0f;    // which side of the fighters' line the swing keeps to (-1, 1; 0 unset)
    kd::Ref<Basescript> kicking_, struck_;  // the last kick's pair, for the swing back
};
