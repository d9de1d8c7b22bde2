// Files from outside are read only when they are what they claim: a regular file within its cap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/files/RegularFile.h"
#include "store_tempdir.h"

namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyRegularFilesWithinTheCapAreReadAndNothingWaits) {
    kdtest::TempDir dir;
    kdtest::writeFile(dir / "small", "hello");
    kdtest::writeFile(dir / "at-cap", std::string(16, 'x'));
    kdtest::writeFile(dir / "over-cap", std::string(17, 'x'));
    kdtest::writeFile(dir / "empty", "");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang here
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "small", dir / "link");

    struct Case {
        fs::path file;
        kd::FileRead result;
        std::string text;  // when read
        const char* why;   // a part of the reason when refused
    };
    const Case cases[] = {
        {dir / "small", kd::FileRead::Read, "hello", ""},
        {dir / "link", kd::FileRead::Read, "hello", ""},  // a link to a regular file is that file
        {dir / "at-cap", kd::FileRead::Read, std::string(16, 'x'), ""},
        {dir / "empty", kd::FileRead::Read, "", ""},
        {dir / "none", kd::FileRead::Missing, "", ""},
        {dir / "over-cap", kd::FileRead::Refused, "", "longer than 16 bytes"},
        {dir / "fifo", kd::FileRead::Refused, "", "is a FIFO, not a regular file"},
        {dir / "folder", kd::FileRead::Refused, "", "is a directory"},
        {"/dev/zero", kd::FileRead::Refused, "", "character device"},  // endless if read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string text = "left over", why;
        EXPECT_EQ(kd::readRegularFile(c.file, 16, text, why), c.result);
        EXPECT_EQ(text, c.text);
        if (c.result == kd::FileRead::Refused) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_NE(why.find(c.file.string()), std::string::npos) << "the reason names the file: " << why;
        }
    }
}

TEST(RegularFile, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    kdtest::TempDir dir;
    kdtest::writeFile(dir / "secret", "x");
    fs::permissions(dir / "secret", fs::perms::none);
    std::string text, why;
    EXPECT_EQ(kd::readRegularFile(dir / "secret", 16, text, why), kd::FileRead::Refused);
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
}

}  // namespace
