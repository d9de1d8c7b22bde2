#pragma once
// The kick meter: a gauge whose pin travels up and down on every physics step. A tap that lands
// on no interface control fires the player's kick, with full power at the gauge's centre (local
// height 80) and about half at either end (−80 and 240).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Canvas;
class CanvasFit;
class UiPointerRouter;
class UiHitTester;
class SceneObject;
class Text;
}  // namespace kd

class Gamemanager;

class Meterpinscript : public kd::ComponentOf<Meterpinscript> {
public:
    // The pin's swing, in the meter's local units: how far it moves each physics step and the
    // height of the centre band's middle (the best kick). The bot reads the same numbers.
    static constexpr float Pinstep = 7.5f;
    static constexpr float Pincentre = 80.0f;

    float Speed = 2.0f;
    int Multiplier = 1;
    kd::Ref<kd::SceneObject> Pinobj;
    float Hitpower = 50.0f;
    kd::Ref<kd::Text> Hitpowertext;
    // Says how strong the kick was in a word as it fires ("PERFECT!", "STRONG", "GOOD", "WEAK"),
    // so the gauge need not be read by its colours; "POWER" again once the meter hides.
    kd::Ref<kd::Text> Strengthtext;
    float Initialpower = 0.0f;
    bool Stopchecking = false;
    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<kd::UiHitTester> _Raycaster;
    kd::Ref<kd::UiPointerRouter> _Eventsystemref;
    kd::Ref<kd::Canvas> Metercanvas;
    kd::Ref<kd::CanvasFit> Metercanvasscaler;

    void Getvalues();
    void CheckInput();
    void disableobjnow();
    void Checkbonuslevelstuff();

    // The word for a kick of `power` out of `full`.
    static const char* strengthWord(float power, float full);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

private:
    struct PointerEventData {
        glm::vec2 position{0.0f};
    };

    void showLabel(int number);
    void switchCanvas(bool on);
    void showStrength(const char* word);
    float fullPower() const;  // at the centre, with the power attack as it is now

    // Never assigned but its z: the pin is left unrotated when the meter hides.
    glm::quat Pinrotation{0.0f, 0.0f, 0.0f, 0.0f};
    // The kick selector no operation assigns: 0 always gives the high kick.
    float Zvalue = 0.0f;
    PointerEventData _pointereventdata;
    bool pointerRecordMade_ = false;
    float Delaytimervalue = 0.0f;
    glm::vec3 pinpos{0.0f};
};
