#include "game/sound/Audiencecontroller.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/match/Changecharanimations.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"
#include "game/sound/Gamesoundmanager.h"

kd::EngineValue<std::vector<kd::Ref<Changecharanimations>>> Audiencecontroller::Totalaudience;

void Audiencecontroller::Addtocontroller(Changecharanimations* audienceref) {
    if (audienceref) Totalaudience->emplace_back(audienceref);
}

void Audiencecontroller::Removefromcontroller(Changecharanimations* audienceref) {
    // One entry goes, as one was added; entries whose member is gone are cleared on the way.
    auto it = std::find_if(Totalaudience->begin(), Totalaudience->end(),
                           [audienceref](const auto& r) { return r.get() == audienceref; });
    if (it != Totalaudience->end()) Totalaudience->erase(it);
    std::erase_if(Totalaudience.get(), [](const auto& r) { return !r; });
}

// Members of an earlier scene are dropped with it.
void Audiencecontroller::onCreated() {
    Totalaudience->clear();
    current = kd::Ref<Audiencecontroller>(this);
    // Members join while enabled; the controller of the running scene keeps the list.
    engine().notices().listen<SpectatorShown>(
        *this,
        [this](SpectatorShown& n) {
            if (Instance() != this) return;
            if (n.shown)
                Addtocontroller(&n.member);
            else
                Removefromcontroller(&n.member);
        },
        Hearing::Sound);
}

void Audiencecontroller::onFirstFrame() {
    kd::Engine& e = engine();
    const glm::vec3 centre = object().transform().position();
    for (const auto& place : Charactersinstantionpositions) {
        if (!place) continue;
        const int n = e.random().range(1, 6);
        kd::SceneObject* spectator = e.spawn("Character" + std::to_string(n));
        if (!spectator) continue;
        const glm::vec3 at = place->transform().position();
        spectator->transform().setPosition(at);
        spectator->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Faces the centre about the vertical only: spectators in raised stands stay upright.
        glm::vec3 toCentre = centre - at;
        toCentre.y = 0.0f;
        spectator->transform().setRotation(kd::math::lookRotation(toCentre));
    }
    if (Gamesoundmanager* sounds = Gamesoundmanager::Instance()) Bgsoundmanager = sounds;
}

void Audiencecontroller::onAfterFrame() {
    if (Bgsoundmanager) {
        const Gamemanager* gm = Gamemanager::Instance();
        Bgsoundmanager->Hushcrowd(gm && gm->Playermeterobj && gm->Playermeterobj->activeInTree());
    }
    if (Gamemanager::Stopchecking || Gamemanager::Inputrestricted) return;
    timervalue += engine().clock().frameSeconds();
    if (timervalue > checktimervalue) {
        Playanimations();
        timervalue = 0.0f;
        checktimervalue = static_cast<float>(engine().random().range(5, 8));
    }
}

void Audiencecontroller::Playanimations() {
    // A member may leave the list while it cheers; walk a copy.
    const auto members = Totalaudience.get();
    for (const auto& m : members)
        if (m) m->Playanimation();
    if (Bgsoundmanager) Bgsoundmanager->Playingameclapsound(false);
}

void Audiencecontroller::Kickreaction(int strength) {
    if (Bgsoundmanager) Bgsoundmanager->Playcrowdreaction(strength);
    if (strength < 2) return;
    // The stands jump up at a good kick. These draws only change what is seen, so they come from
    // the presentation stream and leave the fight's own draws where they were.
    kd::Random& random = engine().random().presentation();
    const auto members = Totalaudience.get();
    for (const auto& m : members) {
        if (!m || !m->Playeranim) continue;
        if (random.range(0, 100) < (strength == 3 ? 70 : 35))
            m->Playeranim->cue(m->Triggername + std::to_string(random.range(1, 3)));
    }
}

bool Audiencecontroller::receive(std::string_view operation) {
    static constexpr kd::Operation<Audiencecontroller> kOps[] = {
        {"Playanimations", &Audiencecontroller::Playanimations}};
    return kd::dispatch(this, operation, kOps);
}

void Audiencecontroller::remapRefs(const kd::RefRemap& remap) {
    for (auto& p : Charactersinstantionpositions) remap(p);
    remap(Bgsoundmanager);
}
