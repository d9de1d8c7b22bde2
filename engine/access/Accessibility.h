#pragma once
// How the player wants the game to move and read: a slower kick meter, less motion, larger
// interface, text that stands out over the scene. Each choice is kept in the store (texts, like
// the other switches) and read once, when the engine first asks; changing one stores it at once.
//
// Reduced motion has three states: the player's own "On" or "Off", or nothing stored, in which
// case it follows what the system says the user prefers (the desktop's or the browser's setting,
// handed in by the app before the game starts, and written into recordings so replays agree).
#include <string_view>

#include "engine/core/Subsystem.h"

namespace kd {

class Engine;
class KeyValueStore;

// How much slower the kick meter swings: its period is this many times the normal one.
enum class GameSpeed { Normal, Slow, Slower };

float speedFactor(GameSpeed s);
const char* gameSpeedName(GameSpeed s);  // "Normal", "Slow", "Slower" (as stored)

class Accessibility : public Subsystem {
public:
    static constexpr const char* kSpeedKey = "Gamespeed";
    static constexpr const char* kMotionKey = "Reducedmotion";
    static constexpr const char* kTextKey = "Textsize";
    static constexpr const char* kContrastKey = "Highcontrast";

    // How much larger the interface is drawn with the larger-text setting.
    static constexpr float kLargeScale = 1.25f;

    // The engine's settings, added on first use and read from its store then.
    static Accessibility& of(Engine& engine);
    // The interface's scale for an engine that may not have asked yet: 1 until the settings exist.
    static float interfaceScaleOf(const Engine& engine);

    GameSpeed speed() const { return speed_; }
    float speedFactor() const { return kd::speedFactor(speed_); }
    void setSpeed(GameSpeed s);

    // Shakes, flashes and sweeping camera moves are off.
    bool reducedMotion() const {
        return motion_ == Motion::FollowSystem ? systemReduced_ : motion_ == Motion::On;
    }
    void setReducedMotion(bool on);
    // What the desktop or the browser says; used while the player has chosen nothing.
    bool systemPrefersReducedMotion() const { return systemReduced_; }
    void setSystemPrefersReducedMotion(bool on) { systemReduced_ = on; }

    bool largeText() const { return largeText_; }
    void setLargeText(bool on);
    float interfaceScale() const { return largeText_ ? kLargeScale : 1.0f; }

    bool highContrast() const { return highContrast_; }
    void setHighContrast(bool on);

private:
    enum class Motion { FollowSystem, On, Off };

    void read(const KeyValueStore& store);

    KeyValueStore* store_ = nullptr;
    GameSpeed speed_ = GameSpeed::Normal;
    Motion motion_ = Motion::FollowSystem;
    bool systemReduced_ = false;
    bool largeText_ = false;
    bool highContrast_ = false;
};

}  // namespace kd
