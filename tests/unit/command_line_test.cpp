// The app's command line: every option, the values they take, and the one-line errors (exit 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using kd::app::parseCommandLine;
using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    // Mixes "--name value" with "--name=value". The folder contains a space to show that an
    // argument is taken whole and not split again. The seed is 2^32 - 1, the largest 32-bit value;
    // the bad lines below include the number one above it.
    const auto r = parseCommandLine(Args{"--data-dir", "/tmp/kd data", "--screenshot=out.png", "--frames",
                                         "30", "--seed=4294967295", "--ca-file", "ca.pem"});
    // Stops here on a refused line, since the optionals below are dereferenced; the parser's own
    // message then explains the failure.
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.dataDir->string(), "/tmp/kd data");
    EXPECT_EQ(o.screenshot->string(), "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.caFile->string(), "ca.pem");
    EXPECT_FALSE(o.headless);

    const auto h = parseCommandLine(Args{"--headless", "--autoplay", "--matches", "3", "--seed", "0"});
    ASSERT_TRUE(h.ok()) << h.error;
    EXPECT_TRUE(h.options.headless && h.options.autoplay);
    EXPECT_EQ(*h.options.matches, 3);
    // Zero is a seed like any other and must not read as "no seed given".
    EXPECT_EQ(*h.options.seed, 0u);
    EXPECT_FALSE(h.options.weakKicks) << "the bot plays to win unless told otherwise";
    EXPECT_TRUE(parseCommandLine(Args{"--autoplay", "--weak-kicks"}).options.weakKicks);

    // A screenshot without --frames renders a fixed default; later options win.
    const auto s = parseCommandLine(Args{"--screenshot", "a.png", "--screenshot", "b.png"});
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.options.frames, kd::app::kDefaultScreenshotFrames);
    EXPECT_EQ(s.options.screenshot->string(), "b.png");

    // Drawing quality: a level or auto, for this run only; unset, the stored choice decides.
    const auto q = parseCommandLine(Args{"--quality", "low", "--quality=medium", "--frame-report"});
    ASSERT_TRUE(q.ok()) << q.error;
    // The later value wins even when the two are written in different forms.
    EXPECT_EQ(q.options.quality, kd::QualityChoice::Medium);
    EXPECT_TRUE(q.options.frameReport);
    // Auto is a choice that was made, which is not the same as no choice: the empty line below
    // leaves the optional unset.
    EXPECT_EQ(parseCommandLine(Args{"--quality", "auto"}).options.quality, kd::QualityChoice::Auto);
    EXPECT_FALSE(parseCommandLine(Args{}).options.quality.has_value());
    // A frame report goes with a headless run, whereas --quality on the same line is refused, as
    // the bad lines below show.
    EXPECT_TRUE(parseCommandLine(Args{"--headless", "--autoplay", "--frame-report"}).ok());

    // --yes is accepted here beside --reset-progress; alone it is one of the bad lines.
    EXPECT_TRUE(parseCommandLine(Args{"--reset-progress", "--yes"}).options.yes);
    EXPECT_TRUE(parseCommandLine(Args{"--progress"}).options.progress);
    EXPECT_TRUE(parseCommandLine(Args{}).ok());
}

TEST(CommandLine, ShotsListFramesInOrderAndNameTheirPictures) {
    const auto r = parseCommandLine(
        Args{"--screenshot", "out/ko.png", "--shots", "900-940/20,300,920", "--size", "800x600"});
    ASSERT_TRUE(r.ok()) << r.error;
    // 900-940/20 stands for 900, 920 and 940. With 300 and a second 920 added, the list comes out
    // sorted and with the duplicate dropped, so four frames remain.
    EXPECT_EQ(r.options.shots, (std::vector<int>{300, 900, 920, 940}));
    // No --frames is given, so the highest shot sets the length of the run. An explicit --frames
    // below a shot is an error, as with 10 and 20 in the bad lines.
    EXPECT_EQ(r.options.frames, 940) << "the run lasts to the last shot";
    ASSERT_TRUE(r.options.window);
    EXPECT_EQ(r.options.window->width, 800) << "--size is --window";
    EXPECT_EQ(r.options.window->height, 600);
    // The frame number goes between the stem and the extension, padded with zeros to five digits,
    // so the pictures sort by frame; a moment's name follows the number.
    EXPECT_EQ(kd::app::shotPath("out/ko.png", 920).string(), "out/ko-00920.png");
    EXPECT_EQ(kd::app::momentShotPath("out/ko.png", 571, "you-high-impact").string(),
              "out/ko-00571-you-high-impact.png");
    EXPECT_TRUE(parseCommandLine(Args{"--screenshot", "a.png", "--moment-shots"}).options.momentShots);
    EXPECT_FALSE(parseCommandLine(Args{"--screenshot", "a.png"}).options.window);
}

TEST(CommandLine, BadLinesGetOneLineNamingTheFault) {
    // mustName is the text the error has to contain: the option for a missing value or a bad
    // combination, often the offending value itself when it cannot be read.
    struct Case {
        Args args;
        std::string mustName;
    };
    // Three kinds of fault: words the parser does not know, values that are malformed or out of
    // range, and options that are valid alone but not together. "High" is refused although "low"
    // and "medium" are taken, so the case of a level matters. A new option's limits and forbidden
    // partners belong here as further rows.
    const Case cases[] = {
        {{"--fly"}, "--fly"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "abc"}, "abc"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999"}, "99999999999"},
        {{"--matches", "0", "--headless"}, "--matches"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--help=yes"}, "--help"},
        {{"--yes"}, "--yes"},
        {{"--progress", "--reset-progress"}, "--reset-progress"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot"},
        {{"--matches", "2"}, "--matches"},
        {{"--quality", "ultra"}, "ultra"},
        {{"--quality", "High"}, "High"},
        {{"--quality"}, "--quality"},
        {{"--headless", "--autoplay", "--quality", "low"}, "--quality"},
        {{"--shots", "10"}, "--screenshot"},
        {{"--moment-shots"}, "--screenshot"},
        {{"--screenshot", "a.png", "--shots", "20-10"}, "20-10"},
        {{"--screenshot", "a.png", "--shots", "0"}, "--shots"},
        {{"--screenshot", "a.png", "--shots", "5,x"}, "5,x"},
        {{"--screenshot", "a.png", "--shots", "1-99999"}, "--shots"},
        {{"--screenshot", "a.png", "--shots", "1-9/0"}, "--shots"},
        {{"--screenshot", "a.png", "--frames", "10", "--shots", "20"}, "--frames"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "100x100"}, "100x100"},
        {{"--size", "1280x720x3"}, "--size"},
        {{"--window", "1280"}, "1280"},
        {{"--window", "100x720"}, "100x720"},
        {{"--window", "1280x720x3"}, "1280x720x3"},
        {{"--window", "1280x720", "--headless", "--autoplay"}, "--window"},
        {{"--fullscreen=on"}, "--fullscreen"},
        {{"--key", "5:Jump"}, "5:Jump"},
        {{"--key", "0:Space"}, "0:Space"},
        {{"--key", "Space"}, "Space"},
        {{"--key", "7:Ctrl+Return"}, "7:Ctrl+Return"},
        {{"--pad", "3:z"}, "3:z"},
        {{"--unfocus", "30:0"}, "30:0"},
        {{"--unfocus", "30"}, "--unfocus"},
        {{"--key", "9:Escape", "--headless", "--autoplay"}, "--key"},
        {{"--replay", "r.txt", "--pad", "4:a"}, "--pad"},
        {{"--data-root="}, "--data-root"},
        {{"--weak-kicks"}, "--autoplay"},
        {{"--weak-kicks", "--replay", "r.txt"}, "--autoplay"},
    };
    for (const auto& c : cases) {
        // The arguments joined by spaces, used only as the trace that tells which row failed; the
        // parser gets the separate arguments.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto r = parseCommandLine(c.args);
        // Failures do not stop the loop, so one run reports every row that misbehaves.
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.mustName), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "more than one line";
    }
}

TEST(CommandLine, WindowOptionsAndScriptedInputKeepTheirOrder) {
    // Keys, pads and the window are interleaved on purpose: each list must keep the order of its
    // own options, whatever stands between them.
    const auto r = parseCommandLine(Args{"--window", "720x1280", "--fullscreen", "--key", "30:Tab",
                                         "--key=31:Alt+Return", "--pad", "10:attach", "--pad", "40:a",
                                         "--key", "32:Shift+Tab", "--unfocus", "50:20", "--data-root",
                                         "/opt/kd/share/kickduel", "--window", "1920x1080"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.fullscreen);
    ASSERT_TRUE(o.window);
    EXPECT_EQ(*o.window, (kd::app::WindowSize{1920, 1080})) << "the later --window wins";
    // The size is asserted before indexing, because reading past the end of a short vector would
    // be undefined.
    ASSERT_EQ(o.keys.size(), 3u);
    EXPECT_EQ(o.keys[0].frame, 30);
    EXPECT_EQ(o.keys[0].name, "Tab");
    EXPECT_EQ(o.keys[1].name, "Alt+Return");
    EXPECT_EQ(o.keys[2].frame, 32);
    EXPECT_EQ(o.keys[2].name, "Shift+Tab");
    ASSERT_EQ(o.pads.size(), 2u);
    EXPECT_EQ(o.pads[0].button, "attach");
    EXPECT_EQ(o.pads[1].frame, 40);
    ASSERT_TRUE(o.unfocus);
    // 50:20 is a start frame and a number of frames. A count of zero, as in 30:0, is refused in
    // the bad lines.
    EXPECT_EQ(o.unfocus->frame, 50);
    EXPECT_EQ(o.unfocus->frames, 20);
    EXPECT_EQ(o.dataRoot->string(), "/opt/kd/share/kickduel");
    // The smallest and largest sides are taken.
    EXPECT_TRUE(parseCommandLine(Args{"--window", "160x8192"}).ok());
    // One below the smallest side taken above, which pins the limit at exactly 160.
    EXPECT_FALSE(parseCommandLine(Args{"--window", "159x720"}).ok());
}

TEST(CommandLine, HelpListsEveryOption) {
    // The names below are a list kept by hand, so a new option is checked only once it is added.
    // KICKDUEL_DATA_ROOT is no option but has to be mentioned too.
    const std::string help = kd::app::helpText();
    for (const char* opt :
         {"--help",       "--version", "--data-dir",         "--progress",   "--reset-progress", "--yes",
          "--screenshot", "--frames",  "--headless",         "--autoplay",   "--weak-kicks",     "--matches",
          "--seed",       "--ca-file", "--data-root",        "--fullscreen", "--window",         "--key",
          "--pad",        "--unfocus", "KICKDUEL_DATA_ROOT", "--quality",    "--frame-report"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
    // --help wins over anything else on the line, even a bad combination.
    EXPECT_TRUE(parseCommandLine(Args{"--yes", "--help"}).ok());
    // rfind with position 0 looks only at the very start, so this asks for a prefix and not for
    // the word somewhere in the text.
    EXPECT_EQ(kd::app::versionText().rfind("kickduel ", 0), 0u);
}

TEST(CommandLine, HelpFitsATerminalAndPutsThePlayersOptionsFirst) {
    const std::string help = kd::app::helpText();
    std::size_t start = 0, number = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        // On a last line without a newline, end is npos and substr cuts the oversized length down
        // to what is left.
        const std::string line = help.substr(start, end - start);
        ++number;
        EXPECT_LE(line.size(), 80u) << "line " << number << ": " << line;
        // Both ways of ending bring start to help.size(): no newline found, or a newline as the
        // last character. A closing newline therefore does not count as one more empty line.
        start = end == std::string::npos ? help.size() : end + 1;
    }
    // Gives the first place where a text occurs. A missing text returns npos, the largest
    // position, which would satisfy the "greater than" checks below, so the failure has to be
    // recorded here.
    const auto at = [&](const char* text) {
        const auto p = help.find(text);
        EXPECT_NE(p, std::string::npos) << text;
        return p;
    };
    // The two headings split the help into three stretches: the player's options before the first,
    // automation between them, services after the second. Renaming a heading means changing it
    // here as well.
    const auto automation = at("Automated play"), services = at("Outside services");
    for (const char* player : {"-h, --help", "-V, --version", "--fullscreen", "--window WxH",
                               "--data-dir DIR", "--reset-progress"})
        EXPECT_LT(at(player), automation) << player;
    for (const char* test :
         {"--headless", "--autoplay", "--screenshot FILE", "--key F:NAME", "--replay FILE"}) {
        // Needs both bounds, since this group lies between the headings. Where the text includes a
        // placeholder such as FILE, a bare mention of the option elsewhere is not mistaken for its
        // entry.
        EXPECT_GT(at(test), automation) << test;
        EXPECT_LT(at(test), services) << test;
    }
    for (const char* service : {"--catalogue URL", "--ad-unit ID", "--test-ads on|off"})
        EXPECT_GT(at(service), services) << service;
}

TEST(CommandLine, ShortHelpAndVersionAreTheLongOnes) {
    EXPECT_TRUE(parseCommandLine(Args{"-h"}).options.help);
    EXPECT_TRUE(parseCommandLine(Args{"-V"}).options.version);
    EXPECT_FALSE(parseCommandLine(Args{"-V"}).options.help);
    const auto bad = parseCommandLine(Args{"-x"});
    EXPECT_FALSE(bad.ok());
    // Stricter than the bad lines above: the argument must appear in quotes, exactly as typed.
    EXPECT_NE(bad.error.find("'-x'"), std::string::npos) << bad.error;
}

}  // namespace
