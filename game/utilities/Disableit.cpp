#include "game/utilities/Disableit.h"

#include "engine/core/SceneObject.h"

// Earlier pending hides are left to run: showing the object again does not push its hide back.
void Disableit::onEnabled() {
    callLater("Disableobjnow", Timedelay);
}

void Disableit::Disableobjnow() {
    object().setOn(false);
}

bool Disableit::receive(std::string_view operation) {
    static constexpr kd::Operation<Disableit> kOps[] = {{"Disableobjnow", &Disableit::Disableobjnow}};
    return kd::dispatch(this, operation, kOps);
}
