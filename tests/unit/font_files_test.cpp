// The interface's fonts: fontconfig's League Spartan and DejaVu Sans when the system has them, the
// data root's bundled faces when it does not, and one clear line when there is nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/FontFiles.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;
using kd::app::findFontFiles;
using kd::app::FontSearch;

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

struct FontFilesTest : ::testing::Test {
    kdtest::TempDir tmp;
    // A fontconfig configuration that knows only the fonts in `dirs`.
    fs::path config(const std::vector<fs::path>& dirs) {
        std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>";
        for (const fs::path& d : dirs) xml += "<dir>" + d.string() + "</dir>";
        xml += "<cachedir>" + (tmp / "cache").string() + "</cachedir></fontconfig>";
        kdtest::writeFile(tmp / "fonts.conf", xml);
        return tmp / "fonts.conf";
    }
};

TEST_F(FontFilesTest, TheSystemsFacesComeThroughFontconfig) {
    FontSearch s;
    s.dataRoot = tmp.path();
    const auto choice = findFontFiles(s);
    ASSERT_TRUE(choice.files) << choice.error;
    // scripts/deps installs both families.
    EXPECT_NE(choice.files->caption.find("LeagueSpartan-SemiBold"), std::string::npos)
        << choice.files->caption;
    EXPECT_NE(choice.files->captionBold.find("LeagueSpartan-ExtraBold"), std::string::npos);
    EXPECT_NE(choice.files->body.find("DejaVuSans.ttf"), std::string::npos) << choice.files->body;
    EXPECT_NE(choice.files->bodyBold.find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_TRUE(choice.notes.empty());
}

TEST_F(FontFilesTest, AMissingFamilyBorrowsFromTheOtherThenFromTheBundle) {
    if (!fs::exists(kDejaVu / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu Sans on this machine";
    // Only DejaVu on the system: the captions use its bold face.
    fs::create_directories(tmp / "only-dejavu");
    fs::copy_file(kDejaVu / "DejaVuSans.ttf", tmp / "only-dejavu" / "DejaVuSans.ttf");
    fs::copy_file(kDejaVu / "DejaVuSans-Bold.ttf", tmp / "only-dejavu" / "DejaVuSans-Bold.ttf");
    FontSearch s;
    s.dataRoot = tmp / "no-root";
    s.fontconfigFile = config({tmp / "only-dejavu"});
    auto choice = findFontFiles(s);
    ASSERT_TRUE(choice.files) << choice.error;
    EXPECT_EQ(choice.files->body, (tmp / "only-dejavu" / "DejaVuSans.ttf").string());
    EXPECT_EQ(choice.files->caption, (tmp / "only-dejavu" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(choice.notes.size(), 2u) << "one line for each caption face";

    // No fonts on the system at all: every face from the data root's fonts/.
    fs::create_directories(tmp / "root" / "fonts");
    fs::create_directories(tmp / "empty");
    fs::copy_file(kDejaVu / "DejaVuSans.ttf", tmp / "root" / "fonts" / "DejaVuSans.ttf");
    fs::copy_file(kDejaVu / "DejaVuSans-Bold.ttf", tmp / "root" / "fonts" / "DejaVuSans-Bold.ttf");
    s.dataRoot = tmp / "root";
    s.fontconfigFile = config({tmp / "empty"});
    choice = findFontFiles(s);
    ASSERT_TRUE(choice.files) << choice.error;
    EXPECT_EQ(choice.files->body, (tmp / "root" / "fonts" / "DejaVuSans.ttf").string());
    EXPECT_EQ(choice.files->bodyBold, (tmp / "root" / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(choice.files->caption, (tmp / "root" / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(choice.notes.size(), 4u);
}

TEST_F(FontFilesTest, WithNoFontAnywhereTheLineSaysWhatToInstall) {
    fs::create_directories(tmp / "empty");
    FontSearch s;
    s.dataRoot = tmp / "root-without-fonts";
    s.fontconfigFile = config({tmp / "empty"});
    const auto choice = findFontFiles(s);
    EXPECT_FALSE(choice.files);
    EXPECT_NE(choice.error.find("fonts-league-spartan"), std::string::npos) << choice.error;
    EXPECT_NE(choice.error.find("fonts-dejavu-core"), std::string::npos);
    EXPECT_NE(choice.error.find((tmp / "root-without-fonts" / "fonts").string()), std::string::npos);
    EXPECT_EQ(choice.error.find('\n'), std::string::npos);
}

}  // namespace
