#include "engine/input/InputBindings.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace kd {

namespace {

constexpr BoundAction kActions[] = {BoundAction::Kick, BoundAction::Press, BoundAction::Back};

std::string joined(const std::array<std::string, kBoundActions>& names) {
    return names[0] + "|" + names[1] + "|" + names[2];
}

}  // namespace

const char* InputBindings::defaultKey(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "Return";
        case BoundAction::Back:
            return "Escape";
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
        case BoundAction::Kick:
        case BoundAction::Press:
            break;
    }
    return "a";
}

std::optional<std::array<std::string, kBoundActions>> InputBindings::parse(std::string_view text) {
    std::array<std::string, kBoundActions> out;
    std::size_t i = 0;
    for (std::string& name : out) {
        if (i > text.size()) return std::nullopt;  // fewer than three
        const std::size_t bar = text.find('|', i);
        const std::string_view part =
            text.substr(i, bar == std::string_view::npos ? text.size() - i : bar - i);
        if (part.empty() || part.size() > 32) return std::nullopt;
        name = std::string(part);
        if (bar == std::string_view::npos) {
            i = text.size() + 1;
        } else {
            i = bar + 1;
        }
    }
    if (i <= text.size()) return std::nullopt;  // more than three
    return out;
}

InputBindings& InputBindings::of(Engine& engine) {
    if (auto* b = engine.subsystem<InputBindings>()) return *b;
    InputBindings& b = engine.addSubsystem<InputBindings>();
    for (BoundAction a : kActions) {
        b.keys_[index(a)] = defaultKey(a);
        b.buttons_[index(a)] = defaultButton(a);
    }
    const KeyValueStore& store = engine.store();
    for (const bool buttons : {false, true}) {
        const char* key = buttons ? kButtonsKey : kKeysKey;
        const std::string text = store.getString(key, "");
        if (text.empty()) continue;
        if (const auto names = parse(text))
            (buttons ? b.buttons_ : b.keys_) = *names;
        else
            log::info(std::string("The stored ") + key + " cannot be read; the defaults stand");
    }
    b.store_ = &engine.store();
    return b;
}

std::optional<BoundAction> InputBindings::actionOfKey(std::string_view name) const {
    for (BoundAction a : kActions)
        if (keys_[index(a)] == name) return a;
    return std::nullopt;
}

std::optional<BoundAction> InputBindings::actionOfButton(std::string_view name) const {
    // Kick and press share the controller's button by default; pressing comes first, as a
    // controller's A presses the focused button or kicks when none has the focus.
    for (BoundAction a : {BoundAction::Press, BoundAction::Kick, BoundAction::Back})
        if (buttons_[index(a)] == name) return a;
    return std::nullopt;
}

void InputBindings::bindKey(BoundAction a, std::string name) {
    if (name.empty() || name.size() > 32 || name.find('|') != std::string::npos) return;
    if (const auto other = actionOfKey(name); other && *other != a) keys_[index(*other)] = keys_[index(a)];
    keys_[index(a)] = std::move(name);
    store();
}

void InputBindings::bindButton(BoundAction a, std::string name) {
    if (name.empty() || name.size() > 32 || name.find('|') != std::string::npos) return;
    for (BoundAction other : kActions)
        if (other != a && buttons_[index(other)] == name) buttons_[index(other)] = buttons_[index(a)];
    buttons_[index(a)] = std::move(name);
    store();
}

void InputBindings::restoreDefaults() {
    for (BoundAction a : kActions) {
        keys_[index(a)] = defaultKey(a);
        buttons_[index(a)] = defaultButton(a);
    }
    waiting_.reset();
    store();
}

bool InputBindings::take(std::string_view named) {
    if (!waiting_) return false;
    const bool isButton = named.starts_with(kPadPrefix);
    if (isButton != waiting_->button) return false;
    const BoundAction a = waiting_->action;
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
