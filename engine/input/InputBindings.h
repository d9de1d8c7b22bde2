#pragma once
// Which key and which controller button does what: the player may choose them (the settings'
// keys card) and go back to the defaults. Kept in the store by name, the names the platform gives
// keys ("Space", "Return", "K") and controller buttons ("a", "b", "x"); the app asks this table
// what a key or button means.
//
// Choosing: the game asks for the next key (or button) for an action; the app then hands the name
// of the next one pressed to the input (Input::nameKey) instead of acting on it, and the game binds
// it here. A name already bound to another action swaps: that action takes the old one.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace kd {

class Engine;
class KeyValueStore;

enum class BoundAction { Kick, Press, Back };
inline constexpr int kBoundActions = 3;

class InputBindings : public Subsystem {
public:
    static constexpr const char* kKeysKey = "Keybindings";
    static constexpr const char* kButtonsKey = "Buttonbindings";
    // Controller buttons' names carry this before them in the input's named keys.
    static constexpr std::string_view kPadPrefix = "pad:";

    static InputBindings& of(Engine& engine);

    static const char* defaultKey(BoundAction a);
    static const char* defaultButton(BoundAction a);

    const std::string& key(BoundAction a) const { return keys_[index(a)]; }
    const std::string& button(BoundAction a) const { return buttons_[index(a)]; }
    // The action a key or a button is bound to, if any.
    std::optional<BoundAction> actionOfKey(std::string_view name) const;
    std::optional<BoundAction> actionOfButton(std::string_view name) const;

    void bindKey(BoundAction a, std::string name);
    void bindButton(BoundAction a, std::string name);
    void restoreDefaults();

    // Waiting for the next key (or controller button) for an action.
    struct Wait {
        BoundAction action;
        bool button;
    };
    const std::optional<Wait>& waiting() const { return waiting_; }
    void waitFor(BoundAction a, bool button) { waiting_ = Wait{a, button}; }
    void stopWaiting() { waiting_.reset(); }
    // A name the app handed over while waiting: bound to the awaited action when it is of the
    // awaited kind (a key for a key, a button for a button); whether it was taken.
    bool take(std::string_view named);

    // "Space|Return|Escape" → the names, or nullopt when the text is not three usable names.
    static std::optional<std::array<std::string, kBoundActions>> parse(std::string_view text);

private:
    static int index(BoundAction a) { return static_cast<int>(a); }
    void store();

    KeyValueStore* store_ = nullptr;
    std::array<std::string, kBoundActions> keys_, buttons_;
    std::optional<Wait> waiting_;
};

}  // namespace kd
