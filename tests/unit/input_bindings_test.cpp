// The keys and controller buttons the player chooses: the defaults, a swap when a name is taken,
// what is kept in the store and what a damaged stored text gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/log/Log.h"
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

TEST(InputBindings, TheStoreKeepsTheChoicesAndADamagedOrClashingTextLeavesTheDefaults) {
    kd::Engine first;
    InputBindings::of(first).bindKey(BoundAction::Kick, "K");
    InputBindings::of(first).bindButton(BoundAction::Kick, "y");
    InputBindings::of(first).bindKey(BoundAction::Up, "W");
    EXPECT_EQ(first.store().getString(InputBindings::kKeysKey, ""),
              "K|Return|Escape|Tab|Shift+Tab|W|Down|Left|Right");
    EXPECT_EQ(first.store().getString(InputBindings::kButtonsKey, ""),
              "y|a|b|rightshoulder|leftshoulder|dpup|dpdown|dpleft|dpright");

    struct Row {
        const char* stored;
        const char* kick;  // the kick key read back
        const char* up;    // and the one that moves the focus up
        bool logged;       // one line says the defaults stand
    };
    const Row rows[] = {
        {"K|Return|Escape|Tab|Shift+Tab|W|Down|Left|Right", "K", "W", false},
        // Stored before the focus keys could be chosen: those keep their defaults.
        {"K|Return|Escape", "K", "Up", false},
        {"Left Shift|Return|Escape", "Left Shift", "Up", false},
        {"K|Return", "Space", "Up", true},
        {"K|Return|Escape|Tab", "Space", "Up", true},
        {"K|Return|Escape|Tab|Shift+Tab|W|Down|Left|Right|X", "Space", "Up", true},
        {"|Return|Escape", "Space", "Up", true},
        {"", "Space", "Up", false},
        // One key for two actions: an old kick on Tab meets the focus's Tab.
        {"Tab|Return|Escape", "Space", "Up", true},
        {"K|Return|Escape|Tab|Shift+Tab|K|Down|Left|Right", "Space", "Up", true},
    };
    for (const Row& r : rows) {
        auto store = std::make_unique<kd::MemoryStore>();
        store->setString(InputBindings::kKeysKey, r.stored);
        kd::Engine e(std::move(store));
        kd::log::Capture capture;
        EXPECT_EQ(InputBindings::of(e).key(BoundAction::Kick), r.kick) << r.stored;
        EXPECT_EQ(InputBindings::of(e).key(BoundAction::Up), r.up) << r.stored;
        EXPECT_EQ(InputBindings::of(e).key(BoundAction::Back), "Escape") << r.stored;
        EXPECT_EQ(capture.lines().size(), r.logged ? 1u : 0u) << r.stored;
    }

    // The controller's one button may both kick and press; any other pair may not share.
    const std::pair<const char*, const char*> buttons[] = {
        {"x|x|b", "x"},
        {"a|a|a", "a"},
        {"y|a|b|rightshoulder|leftshoulder|dpup|dpdown|dpleft|y", "a"},
    };
    for (const auto& [stored, kick] : buttons) {
        auto store = std::make_unique<kd::MemoryStore>();
        store->setString(InputBindings::kButtonsKey, stored);
        kd::Engine e(std::move(store));
        EXPECT_EQ(InputBindings::of(e).button(BoundAction::Kick), kick) << stored;
    }
}

TEST(InputBindings, ANameThePlatformDoesNotKnowPutsItsKindBackToTheDefaults) {
    auto store = std::make_unique<kd::MemoryStore>();
    store->setString(InputBindings::kKeysKey, "K|Return|Escape|Tab|Shift+Nokey|Up|Down|Left|Right");
    store->setString(InputBindings::kButtonsKey,
                     "y|a|b|rightshoulder|leftshoulder|dpup|dpdown|dpleft|dpright");
    kd::Engine e(std::move(store));
    InputBindings& b = InputBindings::of(e);
    ASSERT_EQ(b.key(BoundAction::Previous), "Shift+Nokey");
    kd::log::Capture capture;
    const auto known = [](std::string_view n) { return n != "Nokey"; };
    b.keepKnown(known, known);
    EXPECT_EQ(b.key(BoundAction::Kick), "Space") << "the keys went back";
    EXPECT_EQ(b.key(BoundAction::Previous), "Shift+Tab");
    EXPECT_EQ(b.button(BoundAction::Kick), "y") << "the buttons were all known";
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("Shift+Nokey"), std::string::npos) << capture.lines()[0].text;
}

}  // namespace
