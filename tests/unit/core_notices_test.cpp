// Notices are how the game's folders talk upward without including each other; the match's order
// of effects rests on their delivery being synchronous and in a fixed order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Notices.h"
#include "engine/core/Ref.h"

namespace {

// A plain struct serves as a notice: its type picks the listeners, and its fields carry the data.
struct Kicked {
    int power;
};
struct Asked {
    int answer = 0;
};

// The listeners sign up out of rank order, so that plain sign-up order would fail. Lower ranks
// hear first and equal ranks keep their order of signing up.
TEST(Notices, DeliveredByRankThenSignUpOnlyToLivingListenersOfThatType) {
    kd::Notices notices;
    std::vector<std::string> heard;
    kd::Trackable sound, interface, match, other;
    // Held by pointer so that the test can free this owner while the notices object lives on.
    auto late = std::make_unique<kd::Trackable>();
    notices.listen<Kicked>(
        sound, [&](Kicked& k) { heard.push_back("sound " + std::to_string(k.power)); }, 2);
    notices.listen<Kicked>(
        interface, [&](Kicked&) { heard.push_back("interface"); }, 1);
    notices.listen<Kicked>(
        *late, [&](Kicked&) { heard.push_back("freed"); }, 1);
    notices.listen<Kicked>(
        match, [&](Kicked&) { heard.push_back("match"); }, 0);
    // Same owner, another type: this one must stay silent when a Kicked is told and is counted
    // separately.
    notices.listen<Asked>(other, [&](Asked&) { heard.push_back("asked"); });
    notices.listen<Kicked>(
        other, [&](Kicked&) { heard.push_back("interface, signed up later"); }, 1);

    notices.tell(Kicked{40});
    EXPECT_EQ(heard, (std::vector<std::string>{"match", "interface", "freed", "interface, signed up later",
                                               "sound 40"}));
    EXPECT_EQ(notices.listeners<Kicked>(), 5u);

    // Nothing is signed off by hand. Freeing the owner is enough to end delivery and to lower the
    // count from 5 to 4.
    late.reset();  // its owner freed: never heard again
    heard.clear();
    notices.tell(Kicked{7});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"match", "interface", "interface, signed up later", "sound 7"}));
    EXPECT_EQ(notices.listeners<Kicked>(), 4u);
    EXPECT_EQ(notices.listeners<Asked>(), 1u);
}

TEST(Notices, AQuestionIsAnsweredThroughItsFieldsAndNobodyListeningLeavesItUnanswered) {
    kd::Notices notices;
    Asked unheard;
    // With no listeners the call is harmless and the field keeps its starting value, which the
    // asker can read as no answer.
    notices.tell(unheard);
    EXPECT_EQ(unheard.answer, 0);

    kd::Trackable knows;
    notices.listen<Asked>(knows, [](Asked& a) { a.answer = 42; });
    Asked asked;
    notices.tell(asked);
    EXPECT_EQ(asked.answer, 42);
}

TEST(Notices, WhatAListenerDoesMeanwhileWaitsForTheDeliveryToEnd) {
    kd::Notices notices;
    std::vector<std::string> heard;
    kd::Trackable first, second;
    // Declared outside the callback so that the new listener's owner is still alive for the last
    // notice.
    std::unique_ptr<kd::Trackable> joiner;
    auto dying = std::make_unique<kd::Trackable>();
    notices.listen<Kicked>(first, [&](Kicked& k) {
        heard.push_back("first " + std::to_string(k.power));
        // Lets the nested notice through without nesting again; otherwise each delivery would tell
        // another one without end.
        if (k.power != 1) return;
        // Signs up another, frees the next listener and tells a nested notice, all mid-delivery.
        joiner = std::make_unique<kd::Trackable>();
        notices.listen<Kicked>(*joiner,
                               [&](Kicked& j) { heard.push_back("joiner " + std::to_string(j.power)); });
        dying.reset();
        // The nested notice runs to its end before the outer one goes on, so "second 2" comes
        // before "second 1". The joiner hears neither, and the freed listener is skipped in both.
        notices.tell(Kicked{2});
    });
    notices.listen<Kicked>(*dying, [&](Kicked&) { heard.push_back("dying"); });
    notices.listen<Kicked>(second, [&](Kicked& k) { heard.push_back("second " + std::to_string(k.power)); });

    notices.tell(Kicked{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "second 2", "second 1"}));
    heard.clear();
    // With no delivery under way the joiner is now in the list, last because it signed up last.
    notices.tell(Kicked{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3", "joiner 3"}));
}

// The same owner and notice type are used with two engines, so only separate lists can keep the
// first count at 0.
TEST(Notices, EachEngineKeepsItsOwn) {
    kd::Engine a;
    kd::Engine b;
    kd::Trackable owner;
    int heard = 0;
    a.notices().listen<Kicked>(owner, [&](Kicked&) { ++heard; });
    b.notices().tell(Kicked{1});
    EXPECT_EQ(heard, 0);
    a.notices().tell(Kicked{1});
    EXPECT_EQ(heard, 1);
}

}  // namespace
