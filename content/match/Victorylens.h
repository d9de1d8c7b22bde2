#pragma once
// The victory camera's lens. From the knock-out it keeps the eye above the mat (`Mineye`) and near
// the fighters. Once the match is over and the finishing kick's slow motion has ended, the lens
// leaves the dolly's own placement behind (the finish drops it towards the mat and aims it at the
// player's head) and, over a second, swings up and round to the winner's front, on a ring close
// enough that the winner fills the middle of the picture, high enough to look over the fighter on
// the floor, and always inside the arena's open middle (`Saferadius` around `Centre`), so it never
// passes through the stands, the spectators or the decoration around them. It then drifts round
// with a share of the director's turn of the rig's pivot, looks at the winner's chest throughout,
// and steps back once a result card is up (with reduced motion it takes its place and stays).
// A bonus level that ends with the target still standing has no winner to turn to: the lens then
// swings to a view across the two from the player's side, far enough that the dummy stays a figure
// in the picture rather than a wall in front of it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Basescript;

namespace kd {
class SceneObject;
}  // namespace kd

class Victorylens : public kd::ComponentOf<Victorylens> {
public:
    kd::Ref<kd::SceneObject> Arm;  // the rig's arm; its parent is the pivot the director turns
    glm::vec3 Centre{0.0f};        // the middle of the ring
    float Saferadius = 12.5f;      // from Centre: the open middle, short of the stands and decoration
    float Distance = 9.0f;         // from the winner, along the floor, once arrived
    float Height = 4.0f;           // above the winner's feet
    // The point looked at, above the winner's feet: a little over the chest, so the winner stands
    // in the lower middle of the picture, below the knock-out banner.
    float Aimheight = 3.3f;
    float Seconds = 1.0f;  // to swing from the dolly's placement to the ring
    // From the knock-out on, the eye stays at least this far above the ring's top (Centre.y): the
    // finish drops the dolly to the mat, and from there the picture would be the ring's side.
    float Mineye = 2.0f;
    // From the knock-out until the victory takes over, the view keeps within this of the fighters'
    // midpoint along the floor, so they fill the picture rather than a strip across it.
    float Finishdistance = 11.0f;
    // How much of the director's turn of the pivot the circle follows: a slow drift, so the winner
    // keeps facing the camera through the victory.
    float Circleshare = 0.12f;
    float Frontangle = 30.0f;  // degrees off the line from the winner to the loser where the swing ends
    float Uprightfrontangle = 12.0f;  // the same on an upright screen, where the width is short
    float Loseraim = 0.15f;           // share of the way to the fighter on the floor the aim moves
    // The same on an upright screen: nearer, higher and aimed lower and further towards the loser.
    float Uprightdistance = 8.0f;
    float Uprightheight = 6.0f;
    float Uprightaimheight = 2.2f;
    float Uprightloseraim = 0.45f;
    // A loser lying across the ring from the winner (13 units and more): on a wide screen the swing
    // ends this far off the line between them (degrees); the aim goes this share of the way to it.
    float Wideangle = 55.0f;
    float Wideloseraim = 0.5f;
    float Uprightwidelift = 2.5f;  // upright, the eye rises this much higher for such a loser
    // After a bonus dummy is broken: the swing ends at least this far (degrees) off the line to its
    // stand, farther where that leaves the lens clearer of its pieces.
    float Dummyangle = 55.0f;
    // A loser lying this far beyond the open middle (Saferadius) is still in the picture.
    float Lyingmargin = 1.5f;
    // Behind a result card: farther, and aimed at the waist, so the winner stands whole behind it.
    float Carddistance = 17.0f;
    float Cardaimheight = 2.4f;
    // The end of a bonus level without a win: from the pair's midpoint, this far along the floor, at
    // this angle (degrees) from the line towards the player, on the side the view was on; the
    // upright screen's narrow width takes a view more from behind the player and farther off.
    float Pairdistance = 11.0f;
    float Uprightpairdistance = 13.0f;
    float Pairangle = 85.0f;
    float Uprightpairangle = 60.0f;
    float Pairheight = 3.6f;     // above the player's feet
    float Pairaimheight = 2.2f;  // the point looked at, above the midpoint of their feet

    void remapRefs(const kd::RefRemap& remap) override { remap(Arm); }

    // Where the lens stands with its azimuth `azimuth` (radians about the vertical, 0 along +z) on a
    // ring of `radius` around `winner`, kept inside the safe circle: the radius shrinks where the
    // ring would leave it (down to 1 unit).
    glm::vec3 ringPoint(const glm::vec3& winner, float azimuth, float radius, float height) const;

protected:
    void onAfterFrame() override;

private:
    // The bonus level's end with the target standing: the view across the two.
    void holdPair(const Basescript& player, const Basescript& target);
    float nearDistance(bool upright) const { return upright ? Uprightdistance : Distance; }
    bool active_ = false;
    float elapsed_ = 0.0f;
    float azimuth_ = 0.0f;
    float startRadius_ = 0.0f, startHeight_ = 0.0f;
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float pivotYaw_ = 0.0f;
    float frontAzimuth_ = 0.0f;  // the winner's front, where the swing ends
    float frontSide_ = 1.0f;     // which side of the line to the loser the swing ends on
    float dummyOff_ = -1.0f;     // after a bonus dummy: degrees off the line to its stand (-1: not chosen)
    float dummySide_ = 1.0f;
    float turned_ = 0.0f;         // the drift since, following the pivot
    float sinceKnockout_ = 0.0f;  // scaled seconds since the knock-out, before the victory takes over
    float card_ = 0.0f;           // 0 .. 1: how far the view has stepped back for a result card
    glm::vec3 lying_{0.0f};       // where the loser lies, as the picture holds it
    bool lyingTaken_ = false;
    bool pair_ = false;        // holding the view across a bonus level's player and its target
    float pairSide_ = 1.0f;    // which side of their line the view is on
    glm::vec3 startAt_{0.0f};  // where the lens stood when the pair view took over
};
