#pragma once
// The fighter base: health with damage, death and the ragdoll collapse; kicks and reactions played as
// animation variants chosen at random; the readiness flags through which the turn cycle runs; the
// power-attack and defence multipliers; the victory pose and the revive.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Animator;
class CapsuleCollider;
class Image;
class RigidBody;
class SceneObject;
class Text;
}  // namespace kd

class Basescript : public kd::Component {
public:
    enum class Playertype { MalePlayer = 0, Femaletype = 1 };
    enum class Playerphysique { Slim = 0, Normal = 1, Heavy = 2 };

    int Playerindexvalue = 0;
    int Healthvalue = 100;
    int Initialhealthvalue = 0;
    int Powervalue = 0;
    float Forcevalue = 0.2f;
    float Healthbarscalevalue = 0.0f;
    kd::Ref<kd::Image> Healthfillimg;
    kd::Ref<kd::Text> Healthvaluetext;
    std::string Playeravatar;  // picture shown as this fighter's portrait
    int Applydamagetootherplayer = 20;
    int Applydamagetome = 0;
    bool Isdead = false;
    bool Isplayermoving = false;
    bool Isplayerready = false;
    bool Isplayerperformedaction = false;
    bool Isactionstarted = false;
    bool IsIdle = false;
    bool Checkfunnyanimtrigger = false;
    kd::Ref<kd::Animator> Playeranim;
    kd::Ref<kd::SceneObject> Leftfoot;
    kd::Ref<kd::SceneObject> Rightfoot;
    std::vector<kd::Ref<kd::SceneObject>> Fireeffects;
    std::vector<kd::Ref<kd::SceneObject>> Defenceeffects;
    Playerphysique Currentplayerphysique = Playerphysique::Normal;
    Playertype Currentplayertype = Playertype::MalePlayer;
    kd::Ref<kd::RigidBody> Currentplayerrigidbody;
    std::vector<kd::Ref<kd::RigidBody>> Allbodyparts;
    kd::Ref<kd::CapsuleCollider> Currentplayercollider;
    float Noramlradius = 2.0f;
    float Actionradius = 1.5f;
    int Highkickcount = 0;
    int Midkickcount = 0;
    int Lowkickcount = 0;
    int Highkickreactioncount = 0;
    int Midkickreactioncount = 0;
    int Lowkickreactioncount = 0;
    glm::vec3 Hiteffectposition{0.0f};
    glm::vec3 Initialposition{0.0f};
    glm::vec3 Initialrotation{0.0f};
    int Powerattackvalue = 1;
    float Damagevaluefactor = 1.0f;
    int Powerattackreceivevalue = 1;

    virtual void Initialze();
    virtual void Endofaction();
    virtual void Lowkick();
    virtual void Midkick();
    virtual void Highkick();
    virtual void Funnyactions();
    virtual void Resetall();
    virtual void Resetanimalues();
    virtual void Lowkickreaction();
    virtual void Midkickreaction();
    virtual void Highkickreaction();
    virtual void CHeckhealthvalue(int damagevalue);
    virtual bool Checkprediemethod(int damagevalue);
    virtual void Showvitoryanimatin();
    virtual void Resetplayer();
    virtual void Fallsound() {}
    virtual void Playmovesound() {}
    // The kick's swing, from the kick clips a little before the impact, so the whoosh leads the thud.
    virtual void Kickswish() {}
    virtual void OnDeadmethod() = 0;
    virtual void CheckDistancebetweenopponent() = 0;
    virtual void Stopplayermovement() = 0;
    virtual void CheckHitanim() = 0;
    virtual void EnablePowerattack() = 0;
    virtual void EnablePowerdefense() = 0;

    void Applyforcenow();
    void Enableragdollstatus(bool Status);

    // Animation events and delayed calls reach the fighter by name.
    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    // The physics layer switches a death and the revive make (layer 8 is scene set-up).
    void setSceneLayerCollisions(bool eightWithEight);
    // Shows a number on a label, if there is one.
    static void showNumber(const kd::Ref<kd::Text>& label, int number);
    int randomVariant(int first, int last);  // both ends included
};
