/*
 * Keeps one table of names for keys and one for controller buttons, both indexed by action, and
 * saves each as a single string. of() starts from the defaults and lets a stored table replace
 * them only if it parses and does not clash; keepKnown() can still put a table back afterwards.
 * bindKey() and bindButton() hand the action's old name to whoever held the new one, then save.
 * While an action is waiting, take() passes the next fitting name to one of them.
 */
#include "engine/input/InputBindings.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

namespace {

std::string joined(const InputBindings::Names& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "|") + n;
    return out;
}

// The bar separates names in the stored text, so a name holding one would come back as two.
// Binding and parsing share this test, so a name accepted by one is accepted by the other.
bool usableName(std::string_view name) {
    return !name.empty() && name.size() <= 32 && name.find('|') == std::string_view::npos;
}

InputBindings::Names defaults(bool buttons) {
    InputBindings::Names out;
    for (BoundAction a : kAllBoundActions)
        out[static_cast<int>(a)] = buttons ? InputBindings::defaultButton(a) : InputBindings::defaultKey(a);
    return out;
}

}  // namespace

// Defined by exclusion: an action added to the enum counts as moving the focus unless it is named
// here.
bool movesFocus(BoundAction a) {
    return a != BoundAction::Kick && a != BoundAction::Press && a != BoundAction::Back;
}

const char* InputBindings::defaultKey(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "Return";
        case BoundAction::Back:
            return "Escape";
        case BoundAction::Next:
            return "Tab";
        case BoundAction::Previous:
            return "Shift+Tab";
        case BoundAction::Up:
            return "Up";
        case BoundAction::Down:
            return "Down";
        case BoundAction::Left:
            return "Left";
        case BoundAction::Right:
            return "Right";
        case BoundAction::Kick:
            break;
    }
    return "Space";
}

const char* InputBindings::defaultButton(BoundAction a) {
    // A controller's one button both kicks and presses, as a tap does.
    switch (a) {
        case BoundAction::Back:
            return "b";
        case BoundAction::Next:
            return "rightshoulder";
        case BoundAction::Previous:
            return "leftshoulder";
        case BoundAction::Up:
            return "dpup";
        case BoundAction::Down:
            return "dpdown";
        case BoundAction::Left:
            return "dpleft";
        case BoundAction::Right:
            return "dpright";
        case BoundAction::Kick:
        case BoundAction::Press:
            break;
    }
    return "a";
}

std::optional<InputBindings::Names> InputBindings::parse(std::string_view text, const Names& fallback) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (true) {
        const std::size_t bar = text.find('|', i);
        const std::string_view part =
            text.substr(i, bar == std::string_view::npos ? text.size() - i : bar - i);
        // An empty part is refused, so an empty text or a trailing bar fails the whole parse.
        // Testing the count before adding stops an overlong text at the first name too many.
        if (!usableName(part) || parts.size() == kBoundActions) return std::nullopt;
        parts.emplace_back(part);
        if (bar == std::string_view::npos) break;
        i = bar + 1;
    }
    // The shorter length is accepted as well; the actions beyond it keep their names from
    // fallback.
    if (parts.size() != kBoundActions && parts.size() != kFirstStoredActions) return std::nullopt;
    Names out = fallback;
    for (std::size_t k = 0; k < parts.size(); ++k) out[k] = parts[k];
    return out;
}

bool InputBindings::clashes(const Names& names, bool buttons) {
    for (int a = 0; a < kBoundActions; ++a)
        for (int b = a + 1; b < kBoundActions; ++b) {
            // The exemption relies on Kick having a lower index than Press, since a is below b in
            // each pair. Kick and Press may share a button, but Back on that same button is still
            // a clash.
            const bool shared = buttons && a == index(BoundAction::Kick) && b == index(BoundAction::Press);
            if (names[a] == names[b] && !shared) return true;
        }
    return false;
}

InputBindings& InputBindings::of(Engine& engine) {
    if (auto* b = engine.subsystem<InputBindings>()) return *b;
    InputBindings& b = engine.addSubsystem<InputBindings>();
    b.keys_ = defaults(false);
    b.buttons_ = defaults(true);
    const KeyValueStore& store = engine.store();
    for (const bool buttons : {false, true}) {
        const char* key = buttons ? kButtonsKey : kKeysKey;
        const std::string text = store.getString(key, "");
        if (text.empty()) continue;
        Names& names = buttons ? b.buttons_ : b.keys_;
        // names still holds the defaults here, and they fill in for actions a shorter text lacks.
        // The clash test needs the merged table, because a stored name may equal one of those
        // defaults.
        const auto read = parse(text, names);
        if (!read)
            log::info(std::string("The stored ") + key + " cannot be read; the defaults stand");
        else if (clashes(*read, buttons))
            log::info(std::string("The stored ") + key + " give one name to two actions; the defaults stand");
        else
            names = *read;
    }
    // Loading writes nothing back: a refused text stays in the store until the next change saves
    // both tables.
    b.store_ = &engine.store();
    return b;
}

// One unknown name resets its whole table, not just that action. The reset is not saved here, and
// an empty check skips its table.
void InputBindings::keepKnown(const NameCheck& isKey, const NameCheck& isButton) {
    for (const bool buttons : {false, true}) {
        Names& names = buttons ? buttons_ : keys_;
        const NameCheck& known = buttons ? isButton : isKey;
        if (!known) continue;
        for (const std::string& n : names) {
            std::string_view bare = n;
            if (!buttons && bare.starts_with(kShiftPrefix)) bare.remove_prefix(kShiftPrefix.size());
            if (known(bare)) continue;
            log::info(std::string("The stored ") + (buttons ? kButtonsKey : kKeysKey) + " name \"" + n +
                      "\", which is no " + (buttons ? "button" : "key") + " here; the defaults stand");
            // The message is logged first because n refers into the table overwritten here, and
            // the loop must end because it is walking that table.
            names = defaults(buttons);
            break;
        }
    }
}

// The match is exact, so "Tab" and "Shift+Tab" can belong to different actions.
std::optional<BoundAction> InputBindings::actionOfKey(std::string_view name) const {
    for (BoundAction a : kAllBoundActions)
        if (keys_[index(a)] == name) return a;
    return std::nullopt;
}

std::optional<BoundAction> InputBindings::actionOfButton(std::string_view name) const {
    // Kick and press share the controller's button by default; pressing comes first, as a
    // controller's A presses the focused button or kicks when none has the focus.
    if (buttons_[index(BoundAction::Press)] == name) return BoundAction::Press;
    for (BoundAction a : kAllBoundActions)
        if (buttons_[index(a)] == name) return a;
    return std::nullopt;
}

// Swaps instead of refusing: with the defaults, giving Kick "Return" leaves Press with "Space". An
// unusable name changes nothing.
void InputBindings::bindKey(BoundAction a, std::string name) {
    if (!usableName(name)) return;
    if (const auto other = actionOfKey(name); other && *other != a) keys_[index(*other)] = keys_[index(a)];
    keys_[index(a)] = std::move(name);
    store();
}

void InputBindings::bindButton(BoundAction a, std::string name) {
    if (!usableName(name)) return;
    // Every holder is visited because Kick and Press may share the name. From the defaults, giving
    // Back "a" moves both of them to "b".
    for (BoundAction other : kAllBoundActions)
        if (other != a && buttons_[index(other)] == name) buttons_[index(other)] = buttons_[index(a)];
    buttons_[index(a)] = std::move(name);
    store();
}

void InputBindings::restoreDefaults() {
    keys_ = defaults(false);
    buttons_ = defaults(true);
    // A choice still pending would otherwise overwrite a restored name with the next key pressed.
    waiting_.reset();
    store();
}

// Returns true when the name was used up. A name from the wrong kind of device is left alone and
// the wait goes on.
bool InputBindings::take(std::string_view named) {
    if (!waiting_) return false;
    const bool isButton = named.starts_with(kPadPrefix);
    if (isButton != waiting_->button) return false;
    const BoundAction a = waiting_->action;
    // The wait ends before binding, so even a name that the binding turns down finishes it.
    waiting_.reset();
    if (isButton)
        bindButton(a, std::string(named.substr(kPadPrefix.size())));
    else
        bindKey(a, std::string(named));
    return true;
}

void InputBindings::store() {
    if (!store_) return;
    store_->setString(kKeysKey, joined(keys_));
    store_->setString(kButtonsKey, joined(buttons_));
}

}  // namespace kd
