#pragma once
// Small scripts that make the match interface feel alive: the health bar's colour following its
// fill, a gentle pulse on hints, a pointer that nudges toward what it points at, and the confetti
// of the level-complete celebration. Pure look: no game rule depends on them.
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/access/Accessibility.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace kd::content {

// Green when full, yellow at half, red when nearly empty; the number on the bar says the rest.
class Healthbarcolour : public ComponentOf<Healthbarcolour> {
public:
    static glm::vec4 colourFor(float fill) {
        const glm::vec4 red{0.93f, 0.22f, 0.20f, 1.0f};
        const glm::vec4 yellow{1.0f, 0.80f, 0.15f, 1.0f};
        const glm::vec4 green{0.30f, 0.86f, 0.32f, 1.0f};
        if (fill >= 0.5f) return glm::mix(yellow, green, glm::clamp((fill - 0.5f) / 0.4f, 0.0f, 1.0f));
        return glm::mix(red, yellow, glm::clamp((fill - 0.15f) / 0.35f, 0.0f, 1.0f));
    }

protected:
    void onAfterFrame() override {
        if (auto* img = object().findComponent<Image>()) img->color = colourFor(img->fillFraction);
    }
};

// The stand-in face drawn on a portrait (its children) shows only while the portrait keeps its plain
// disc; once a fighter gives it a picture of its own, the face steps aside.
class Portraitface : public ComponentOf<Portraitface> {
public:
    std::string plainPicture = "circle";

protected:
    void onAfterFrame() override {
        auto* img = object().findComponent<Image>();
        const bool plain = img && img->picture == plainPicture;
        for (SceneObject* child : object().children())
            if (child->isOn() != plain) child->setOn(plain);
    }
};

// Shares a row with a partner that comes and goes: centred alone, to one side while the partner
// shows (the fail screen's retry and the skip button of every fifth level).
class Sharerow : public ComponentOf<Sharerow> {
public:
    Ref<SceneObject> partner;
    float aloneX = 0.0f;
    float pairedX = -120.0f;

    void remapRefs(const RefRemap& remap) override { remap(partner); }

protected:
    void onAfterFrame() override {
        glm::vec3 p = object().transform().positionInParent();
        p.x = partner && partner->activeInTree() ? pairedX : aloneX;
        object().transform().setPositionInParent(p);
    }
};

// Breathes the object's scale around its own, in real time so it keeps going in slow motion.
class Pulse : public ComponentOf<Pulse> {
public:
    float amount = 0.06f;
    float period = 1.1f;

protected:
    void onEnabled() override {
        base_ = object().transform().scaleInParent();
        phase_ = 0.0f;
    }
    void onDisabled() override { object().transform().setScaleInParent(base_); }
    void onFrame() override {
        phase_ += engine().clock().unscaledFrameSeconds();
        // Held still for a player who asked for reduced motion.
        const float s = Accessibility::of(engine()).reducedMotion()
                            ? 1.0f
                            : 1.0f + amount * std::sin(phase_ * 6.2831853f / period);
        object().transform().setScaleInParent(glm::vec3(base_.x * s, base_.y * s, base_.z));
    }

private:
    glm::vec3 base_{1.0f};
    float phase_ = 0.0f;
};

// Nudges the object back and forth along `direction` (reference pixels) around where it was placed.
class Nudge : public ComponentOf<Nudge> {
public:
    glm::vec2 direction{-14.0f, 0.0f};
    float period = 0.8f;

protected:
    void onEnabled() override {
        if (!placed_) {
            home_ = object().transform().positionInParent();
            placed_ = true;
        }
        phase_ = 0.0f;
    }
    void onDisabled() override { object().transform().setPositionInParent(home_); }
    void onFrame() override {
        phase_ += engine().clock().unscaledFrameSeconds();
        const float k = Accessibility::of(engine()).reducedMotion()
                            ? 0.0f
                            : 0.5f - 0.5f * std::cos(phase_ * 6.2831853f / period);
        object().transform().setPositionInParent(home_ + glm::vec3(direction * k, 0.0f));
    }

private:
    glm::vec3 home_{0.0f};
    bool placed_ = false;
    float phase_ = 0.0f;
};

// Paper pieces that fall and flutter over the screen, starting again from the top each time the
// celebration is shown (not at all with reduced motion). Each child is one piece.
class Confetti : public ComponentOf<Confetti> {
public:
    float height = 820.0f;  // reference pixels a piece falls before it wraps to the top

protected:
    void onEnabled() override {
        pieces_.clear();
        int i = 0;
        for (SceneObject* child : object().children()) {
            Piece p;
            p.object = child;
            const glm::vec3 at = child->transform().positionInParent();
            p.x = at.x;
            // Spread the start heights so the shower arrives in waves, not a wall.
            p.y = height * 0.5f + 40.0f + static_cast<float>((i * 97) % 420);
            p.speed = 160.0f + static_cast<float>((i * 53) % 120);
            p.sway = 18.0f + static_cast<float>((i * 31) % 26);
            p.spin = 90.0f + static_cast<float>((i * 71) % 200);
            p.phase = static_cast<float>(i) * 0.7f;
            pieces_.push_back(p);
            ++i;
        }
    }
    void onFrame() override {
        // With reduced motion the pieces wait above the screen's top, where they start: no shower.
        const float dt =
            Accessibility::of(engine()).reducedMotion() ? 0.0f : engine().clock().unscaledFrameSeconds();
        for (Piece& p : pieces_) {
            SceneObject* o = p.object.get();
            if (!o) continue;
            p.y -= p.speed * dt;
            p.phase += dt;
            if (p.y < -height * 0.5f - 40.0f) p.y += height + 80.0f;
            o->transform().setPositionInParent({p.x + p.sway * std::sin(p.phase * 2.3f), p.y, 0.0f});
            o->transform().setAnglesInParent({0.0f, 0.0f, p.spin * p.phase});
        }
    }

private:
    struct Piece {
        Ref<SceneObject> object;
        float x = 0, y = 0, speed = 0, sway = 0, spin = 0, phase = 0;
    };
    std::vector<Piece> pieces_;
};

}  // namespace kd::content
