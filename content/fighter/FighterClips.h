#pragma once
// The fighter's animation controller and clips. Built once and shared by every fighter of every
// build (the clips turn bones and shift the hips, so they fit any build).
//
// Parameters (−1 means none; every value in the ranges plays a clip):
//   "Lowkickcount" 0..3, "Midkickcount" 0..16 (14: the power kick), "Highkickcount" 0..11 (11: the
//   power kick), "Lowkickhit" 0..6 (5, 6: power hits), "Midkickhit" 0..10 (10: power), "Highkickhit"
//   0..16 (11..16: power), "Idlecount" 0..5 idles and 6..13 antics, "Victory" 0..3; trigger "Walk".
// Events: every kick clip sends "CheckHitanim" at its impact and "Endofaction" at its end; every
// reaction clip sends "Endofaction" at its end. Two long idles send "Funnyactions" at the end of a
// pass (an antic follows). Faces change through "Facenormal", "Facehit" and "Facevictory".
//
// The graph: kicks, reactions and victories are entered from any state when their integer is set
// and leave by exit time (so a kick plays out even though its integer goes back to −1 in the very
// frame it ends); idles switch on "Idlecount"; the walk holds while "Walk" is set every frame and
// ends in the first frame it is not.
#include <string>
#include <vector>

#include "engine/animation/AnimationGraph.h"

namespace kd::content {

struct FighterParameterRange {
    const char* name;
    int first;
    int last;
};

// The integer parameters and the values the game sets on them.
const std::vector<FighterParameterRange>& fighterParameterRanges();

AnimationGraphPtr fighterController();

// Where a kick variant lands, for tests and tools.
enum class KickHeight { Low, Middle, High };
const char* kickParameter(KickHeight h);
int kickVariantCount(KickHeight h);

}  // namespace kd::content
