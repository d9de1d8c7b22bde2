// Text from files and the network is made printable before the log or the terminal sees it: no
// line break can forge a line, no escape sequence reaches the terminal, and what is plain text (UTF-8
// included) passes as it was.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"

namespace {

TEST(Printable, ControlCharactersAndBrokenUtf8AreEscapedAndPlainTextPasses) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"plain text, 100% /a b/", "plain text, 100% /a b/"},
        {"k\xc3\xa4mpfer \xe2\x82\xac \xf0\x9f\xa5\x8b", "k\xc3\xa4mpfer \xe2\x82\xac \xf0\x9f\xa5\x8b"},
        {"key\n[error] forged", "key\\x0a[error] forged"},
        {"a\r\tb", "a\\x0d\\x09b"},
        {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m"},  // CSI as a UTF-8 C1 control
        {"lone \x9b", "lone \\x9b"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(kd::printable(c.text), c.shown) << c.text;
    // A window's text keeps its line breaks and nothing else.
    EXPECT_EQ(kd::printable("two\nlines\r\x1b", kd::Lines::Keep), "two\nlines\\x0d\\x1b");
}

TEST(Printable, EveryLogLineGoesThroughIt) {
    kd::log::Capture capture;
    kd::log::error("unknown key \"a\n[error] The progress file was damaged\" in settings.json");
    kd::log::info("\x1b[31mred");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "unknown key \"a\\x0a[error] The progress file was damaged\" in settings.json");
    EXPECT_EQ(lines[1].text, "\\x1b[31mred");
}

}  // namespace
