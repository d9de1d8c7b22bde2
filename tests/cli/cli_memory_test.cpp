// Memory is bounded whatever the catalogue says: a catalogue of two hundred apps, each with its own
// four pictures as large as a picture may be, takes the game little past what the bundled one
// does. And a longer run gives the same lines every time.
#include "cli_support.h"
#include "gui/long_catalogue.h"

namespace kdcli {
namespace {

TEST_F(Cli, ALongCatalogueOfLargePicturesTakesLittleMoreMemoryThanTheBundledOne) {
    const fs::path catalogue = kdgui::longCatalogue(scratch / "catalogue", 200, 2048, 1024);
    const Outcome bundled = kdgui::measureGame(headless(scratch / "bundled", 1), scratch, kNoDisplay);
    ASSERT_EQ(bundled.exitCode, 0) << bundled.err;
    const Outcome heavy = kdgui::measureGame(
        headless(scratch / "heavy", 1, {"--catalogue", catalogue.string()}), scratch, kNoDisplay);
    ASSERT_EQ(heavy.exitCode, 0) << heavy.err;
    EXPECT_EQ(heavy.out, bundled.out) << "the catalogue changes nothing in the match";
    EXPECT_EQ(logLines("The catalogue lists 200 apps; the first 16 are read", scratch / "heavy").size(), 1u);
    ASSERT_GT(bundled.peakKb, 0);
    const double ratio = double(heavy.peakKb) / double(bundled.peakKb);
    RecordProperty("bundled_peak_kib", std::to_string(bundled.peakKb));
    RecordProperty("long_catalogue_peak_kib", std::to_string(heavy.peakKb));
    std::printf(
        "peak resident memory: bundled catalogue %ld KiB, 200 apps of 2048 x 1024 pictures %ld KiB (%.2fx)\n",
        bundled.peakKb, heavy.peakKb, ratio);
    EXPECT_LE(ratio, 1.5);
}

TEST_F(Cli, TwentyMatchesGiveTheSameLinesTwiceInARow) {
    const Outcome first = run(headless(scratch / "first", 20));
    const Outcome second = run(headless(scratch / "second", 20));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(lines(first.out).size(), 20u) << first.out;
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace kdcli
