#pragma once
// Small scene scripts of the progression screens: pure presentation; what they offer is decided in
// game/progression/Offers.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
class Text;
}  // namespace kd
class Characterupgradepopup;

namespace kd::content {

// On the level-complete card: the five-times reward is the prize of a bonus level, offered only
// when the level just won was one (the screen has already advanced the level number); the video
// offer beside it moves to the middle when it is alone.
class Fivetimesoffer : public ComponentOf<Fivetimesoffer> {
public:
    Ref<SceneObject> offer;
    Ref<SceneObject> video;
    float sharedRowX = 150.0f;
    void remapRefs(const RefRemap& m) override {
        m(offer);
        m(video);
    }

protected:
    void onEnabled() override;
};

// Lays out the fail card's controls as it opens: the second chance is offered on bonus levels only
// (the fallen player of a normal level has no health left to resume with, so it is for a bonus
// level's kicks); Retry shares its row with the interface's skip control on every fifth level and
// stands alone in the middle otherwise.
class Failcontrols : public ComponentOf<Failcontrols> {
public:
    Ref<SceneObject> extraChance;
    Ref<SceneObject> retry;  // placed like the skip control: on the page, from the screen's middle
    Ref<SceneObject> skip;   // the interface's; Retry takes its row, on the other side
    // The skip's place on this card's row. Taken when the card is built: as the card opens the skip
    // may still stand where it waited for the card, to come to the row that same frame.
    glm::vec2 skipAt{120.0f, -159.0f};
    void remapRefs(const RefRemap& m) override {
        m(extraChance);
        m(retry);
        m(skip);
    }

protected:
    void onEnabled() override;
};

// Writes the offered character's name under the reward popup's picture.
class Offeredname : public ComponentOf<Offeredname> {
public:
    Ref<Characterupgradepopup> popup;
    Ref<Text> label;
    std::vector<std::string> names;  // element k: character k + 1
    void remapRefs(const RefRemap& m) override;

protected:
    void onAfterFrame() override;
};

// Removes panels that other screens have replaced, when the scene comes up (objects are not
// destroyed while their scene is still being built).
class Replacedpanels : public ComponentOf<Replacedpanels> {
public:
    std::vector<Ref<SceneObject>> panels;
    void remapRefs(const RefRemap& m) override { m(panels); }

protected:
    void onCreated() override;
};

// Keeps a label on the current coin balance.
class Coinbalance : public ComponentOf<Coinbalance> {
public:
    Ref<Text> label;
    void remapRefs(const RefRemap& m) override { m(label); }

protected:
    void onAfterFrame() override;
};

}  // namespace kd::content
