/*
 * Keeps one set of comfort settings per engine and translates it to and from the store's texts.
 * The first call of of() adds the subsystem and fills it through read(); later calls find the same
 * one. Each setter writes the very text that read() compares against, so a text changed in one
 * place must change in the other.
 */
#include "engine/access/Accessibility.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

float speedFactor(GameSpeed s) {
    switch (s) {
        case GameSpeed::Slow:
            return 1.5f;
        case GameSpeed::Slower:
            return 2.0f;
        case GameSpeed::Normal:
            break;
    }
    // Normal lands here through its break, as would a value outside the enum.
    return 1.0f;
}

const char* gameSpeedName(GameSpeed s) {
    switch (s) {
        case GameSpeed::Slow:
            return "Slow";
        case GameSpeed::Slower:
            return "Slower";
        case GameSpeed::Normal:
            break;
    }
    return "Normal";
}

Accessibility& Accessibility::of(Engine& engine) {
    if (auto* a = engine.subsystem<Accessibility>()) return *a;
    Accessibility& a = engine.addSubsystem<Accessibility>();
    // The setters skip storing while this pointer is null.
    a.store_ = &engine.store();
    a.read(engine.store());
    return a;
}

// Only looks the settings up, so a stored "Large" has no effect before of() has run.
float Accessibility::interfaceScaleOf(const Engine& engine) {
    const Accessibility* a = engine.subsystem<Accessibility>();
    return a ? a->interfaceScale() : 1.0f;
}

void Accessibility::read(const KeyValueStore& store) {
    // Like the other switches: on only for exactly "On"; a speed that names none is normal.
    const std::string speed = store.getString(kSpeedKey, "Normal");
    speed_ = speed == "Slow" ? GameSpeed::Slow : speed == "Slower" ? GameSpeed::Slower : GameSpeed::Normal;
    const std::string motion = store.getString(kMotionKey, "");
    // A missing key gives the empty default and follows the system; other texts, even "on", count
    // as Off.
    motion_ = motion.empty() ? Motion::FollowSystem : motion == "On" ? Motion::On : Motion::Off;
    largeText_ = store.getString(kTextKey, "Normal") == "Large";
    highContrast_ = store.getString(kContrastKey, "Off") == "On";
}

void Accessibility::setSpeed(GameSpeed s) {
    speed_ = s;
    if (store_) store_->setString(kSpeedKey, gameSpeedName(s));
}

void Accessibility::setReducedMotion(bool on) {
    // False is a choice too: "Off" outranks a system that prefers less motion.
    motion_ = on ? Motion::On : Motion::Off;
    if (store_) store_->setString(kMotionKey, on ? "On" : "Off");
}

void Accessibility::setLargeText(bool on) {
    largeText_ = on;
    if (store_) store_->setString(kTextKey, on ? "Large" : "Normal");
}

void Accessibility::setHighContrast(bool on) {
    highContrast_ = on;
    if (store_) store_->setString(kContrastKey, on ? "On" : "Off");
}

}  // namespace kd
