// The recording's text: interface commands are written and read back as the events they were, and
// a broken command line is named.
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/Recording.h"

namespace {

TEST(RecordingFormat, CommandsRoundTripBesideThePointer) {
    kd::Recording r;
    r.build = "kickduel test";
    r.seed = 7;
    // The list is kept by hand, and its length sets the later frame numbers: a ninth command here
    // would move the Left Shift line below from frame 13 to 14.
    const kd::UiCommand all[] = {kd::UiCommand::Next,   kd::UiCommand::Previous, kd::UiCommand::Up,
                                 kd::UiCommand::Down,   kd::UiCommand::Left,     kd::UiCommand::Right,
                                 kd::UiCommand::Submit, kd::UiCommand::Back};
    // Counted up before each command and name: the press is at 3, the eight commands at 4 to 11,
    // the three names at 12 to 14.
    std::uint64_t frame = 3;
    r.events.push_back({frame, {kd::InputEvent::Kind::Press, {640.5f, 360.0f}}});
    for (kd::UiCommand c : all) r.events.push_back({++frame, {kd::InputEvent::Kind::Command, {}, c}});
    // Shares frame 11 with the last command, so the index-by-index comparison below also checks
    // that events of one frame keep their order.
    r.events.push_back({frame, {kd::InputEvent::Kind::Release, {640.5f, 360.0f}}});
    // Keys named while the keys card waits for one, a blank in a name included.
    for (const char* name : {"K", "Left Shift", "pad:x"})
        r.events.push_back({++frame, {kd::InputEvent::Kind::Name, {}, kd::UiCommand::Next, name}});
    // The end counts frames, so it is one past the last event: 15 here.
    r.end = kd::Recording::Check{frame + 1, 0x1234};
    const std::string text = kd::writeRecording(r);
    EXPECT_NE(text.find("frame 13 key Left%20Shift\n"), std::string::npos) << text;
    EXPECT_NE(text.find("frame 4 command next\n"), std::string::npos) << text;
    EXPECT_NE(text.find("frame 11 command back\n"), std::string::npos) << text;

    kd::Recording back;
    std::string why;
    ASSERT_TRUE(kd::readRecording(text, back, why)) << why;
    // Must stop the test on a mismatch, since the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(back.events[i].frame, r.events[i].frame);
        EXPECT_EQ(back.events[i].event, r.events[i].event) << i;
    }
}

TEST(RecordingFormat, ABadCommandIsNamedWithItsLine) {
    kd::Recording r;
    r.build = "kickduel test";
    // No end is set, so the added line is not refused for following one, and its line break keeps
    // it from being dropped as a line cut short.
    std::string text = kd::writeRecording(r) + "frame 5 command jump\n";
    kd::Recording back;
    std::string why;
    EXPECT_FALSE(kd::readRecording(text, back, why));
    EXPECT_NE(why.find("command"), std::string::npos) << why;
}

}  // namespace
