#pragma once
// Which key and which controller button does what: the player may choose them (the settings'
// keys card) and go back to the defaults. Kept in the store by name, the names the platform gives
// keys ("Space", "Return", "K", "Shift+Tab" for a key pressed with Shift) and controller buttons
// ("a", "b", "dpup"); the app asks this table what a key or button means.
//
// Choosing: the game asks for the next key (or button) for an action; the app then hands the name
// of the next one pressed to the input (Input::nameKey) instead of acting on it, and the game binds
// it here. A name already bound to another action swaps: that action takes the old one.
//
// Read from the store on first use: a text that is not a name for each action, or that gives one
// name to two actions, leaves that kind (keys or buttons) at the defaults, with one line; so does a
// name the platform does not know (keepKnown).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace kd {

class Engine;
class KeyValueStore;

// Kicking, pressing the focused button, backing out; then moving the focus: to the next and the
// previous button in reading order, and to the nearest one each way.
enum class BoundAction { Kick, Press, Back, Next, Previous, Up, Down, Left, Right };
inline constexpr int kBoundActions = 9;
inline constexpr BoundAction kAllBoundActions[kBoundActions] = {
    BoundAction::Kick, BoundAction::Press, BoundAction::Back, BoundAction::Next, BoundAction::Previous,
    BoundAction::Up,   BoundAction::Down,  BoundAction::Left, BoundAction::Right};

// The ones that move the focus (they repeat while held; the others act once a press).
bool movesFocus(BoundAction a);

class InputBindings : public Subsystem {
public:
    static constexpr const char* kKeysKey = "Keybindings";
    static constexpr const char* kButtonsKey = "Buttonbindings";
    // Controller buttons' names carry this before them in the input's named keys.
    static constexpr std::string_view kPadPrefix = "pad:";
    // A key pressed with Shift held is named with this before its own name.
    static constexpr std::string_view kShiftPrefix = "Shift+";
    // Stored before moving the focus could be chosen: kick, press and back only (the others keep
    // their defaults).
    static constexpr int kFirstStoredActions = 3;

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

    // Whether the platform knows a key's or a button's name (without kShiftPrefix).
    using NameCheck = std::function<bool(std::string_view)>;
    // Puts the keys (or the buttons) back to the defaults, with one line, when one of them is not a
    // name the platform knows. The app calls it once it can tell.
    void keepKnown(const NameCheck& isKey, const NameCheck& isButton);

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

    using Names = std::array<std::string, kBoundActions>;
    // "Space|Return|Escape|Tab|..." → the names, or nullopt when the text is not a usable name for
    // each action. Three names (as stored before moving the focus could be chosen) are the first
    // three actions', the others taking `defaults`'.
    static std::optional<Names> parse(std::string_view text, const Names& defaults);
    // Two actions with one name (a controller's one button may both kick and press).
    static bool clashes(const Names& names, bool buttons);

private:
    static int index(BoundAction a) { return static_cast<int>(a); }
    void store();

    KeyValueStore* store_ = nullptr;
    Names keys_, buttons_;
    std::optional<Wait> waiting_;
};

}  // namespace kd
