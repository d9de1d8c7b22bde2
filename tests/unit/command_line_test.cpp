// The app's command line: every option, the values they take, and the one-line errors (exit 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using kd::app::parseCommandLine;
using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    const auto r = parseCommandLine(Args{"--data-dir", "/tmp/kd data", "--screenshot=out.png", "--frames",
                                         "30", "--seed=4294967295", "--ca-file", "ca.pem"});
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
    EXPECT_EQ(*h.options.seed, 0u);

    // A screenshot without --frames renders a fixed default; later options win.
    const auto s = parseCommandLine(Args{"--screenshot", "a.png", "--screenshot", "b.png"});
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.options.frames, kd::app::kDefaultScreenshotFrames);
    EXPECT_EQ(s.options.screenshot->string(), "b.png");

    // Drawing quality: a level or auto, for this run only; unset, the stored choice decides.
    const auto q = parseCommandLine(Args{"--quality", "low", "--quality=medium", "--frame-report"});
    ASSERT_TRUE(q.ok()) << q.error;
    EXPECT_EQ(q.options.quality, kd::QualityChoice::Medium);
    EXPECT_TRUE(q.options.frameReport);
    EXPECT_EQ(parseCommandLine(Args{"--quality", "auto"}).options.quality, kd::QualityChoice::Auto);
    EXPECT_FALSE(parseCommandLine(Args{}).options.quality.has_value());
    EXPECT_TRUE(parseCommandLine(Args{"--headless", "--autoplay", "--frame-report"}).ok());

    EXPECT_TRUE(parseCommandLine(Args{"--reset-progress", "--yes"}).options.yes);
    EXPECT_TRUE(parseCommandLine(Args{"--progress"}).options.progress);
    EXPECT_TRUE(parseCommandLine(Args{}).ok());
}

TEST(CommandLine, BadLinesGetOneLineNamingTheFault) {
    struct Case {
        Args args;
        std::string mustName;
    };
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
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.mustName), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "more than one line";
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string help = kd::app::helpText();
    for (const char* opt : {"--help", "--version", "--data-dir", "--progress", "--reset-progress", "--yes",
                            "--screenshot", "--frames", "--headless", "--autoplay", "--matches", "--seed",
                            "--ca-file", "--quality", "--frame-report"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
    // --help wins over anything else on the line, even a bad combination.
    EXPECT_TRUE(parseCommandLine(Args{"--yes", "--help"}).ok());
    EXPECT_EQ(kd::app::versionText().rfind("kickduel ", 0), 0u);
}

}  // namespace
