// The keys and controller buttons the player chooses: the defaults, a swap when a name is taken,
// what is kept in the store and what a damaged stored text gives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/store/MemoryStore.h"

namespace {

using kd::BoundAction;
using kd::InputBindings;

TEST(InputBindings, DefaultsSwapsAndWaitingForTheNextKeyOrButton) {
    kd::Engine e;
    InputBindings& b = InputBindings::of(e);
    EXPECT_EQ(b.key(BoundAction::Kick), "Space");
    EXPECT_EQ(b.key(BoundAction::Press), "Return");
    EXPECT_EQ(b.key(BoundAction::Back), "Escape");
    EXPECT_EQ(b.actionOfButton("a"), BoundAction::Press)
        << "A presses first, and kicks when nothing has the focus";
    EXPECT_EQ(b.actionOfButton("b"), BoundAction::Back);
    EXPECT_FALSE(b.actionOfKey("K"));

    // A key bound elsewhere swaps: kicking on Escape sends backing out to Space.
    b.bindKey(BoundAction::Kick, "Escape");
    EXPECT_EQ(b.actionOfKey("Escape"), BoundAction::Kick);
    EXPECT_EQ(b.actionOfKey("Space"), BoundAction::Back);

    // Waiting for a key takes a key, not a button, and only once.
    b.waitFor(BoundAction::Press, false);
    EXPECT_FALSE(b.take("pad:x"));
    EXPECT_TRUE(b.take("K"));
    EXPECT_FALSE(b.waiting());
    EXPECT_FALSE(b.take("J"));
    EXPECT_EQ(b.key(BoundAction::Press), "K");
    b.waitFor(BoundAction::Back, true);
    EXPECT_FALSE(b.take("L"));
    EXPECT_TRUE(b.take("pad:x"));
    EXPECT_EQ(b.actionOfButton("x"), BoundAction::Back);
    EXPECT_EQ(b.actionOfButton("b"), std::nullopt) << "x took b's place";

    b.restoreDefaults();
    EXPECT_EQ(b.key(BoundAction::Kick), "Space");
    EXPECT_EQ(b.key(BoundAction::Press), "Return");
    EXPECT_EQ(b.button(BoundAction::Back), "b");
}

TEST(InputBindings, TheStoreKeepsTheChoicesAndADamagedTextLeavesTheDefaults) {
    kd::Engine first;
    InputBindings::of(first).bindKey(BoundAction::Kick, "K");
    InputBindings::of(first).bindButton(BoundAction::Kick, "y");
    EXPECT_EQ(first.store().getString(InputBindings::kKeysKey, ""), "K|Return|Escape");
    EXPECT_EQ(first.store().getString(InputBindings::kButtonsKey, ""), "y|a|b");

    struct Row {
        const char* stored;
        const char* kick;  // the kick key read back
    };
    const Row rows[] = {
        {"K|Return|Escape", "K"},    {"Left Shift|Return|Escape", "Left Shift"},
        {"K|Return", "Space"},       {"K|Return|Escape|Tab", "Space"},
        {"|Return|Escape", "Space"}, {"", "Space"},
    };
    for (const Row& r : rows) {
        auto store = std::make_unique<kd::MemoryStore>();
        store->setString(InputBindings::kKeysKey, r.stored);
        kd::Engine e(std::move(store));
        EXPECT_EQ(InputBindings::of(e).key(BoundAction::Kick), r.kick) << r.stored;
        EXPECT_EQ(InputBindings::of(e).key(BoundAction::Back), "Escape") << r.stored;
    }
}

}  // namespace
