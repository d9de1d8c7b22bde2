// The command line's settings of the build that reach outside.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/services/ServiceSettings.h"
#include "store_tempdir.h"

namespace {

// Both ways of giving a value are mixed, "--name value" and "--name=value". The ad switch has
// three states, on, off and unset, and unset must stay apart from off so that the settings can
// still decide.
TEST(ServicesCommandLine, OutsideSettingsAreTakenAndCheckedValuesRefused) {
    const auto r = kd::app::parseCommandLine({"--catalogue", "https://cdn.example/Apps.xml",
                                              "--ad-unit=unit-9", "--package", "org.example.x",
                                              "--test-device", "dev-1", "--test-ads", "off"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.catalogue, "https://cdn.example/Apps.xml");
    EXPECT_EQ(r.options.adUnit, "unit-9");
    EXPECT_EQ(r.options.package, "org.example.x");
    EXPECT_EQ(r.options.testDevice, "dev-1");
    EXPECT_EQ(r.options.testAds, false);
    EXPECT_EQ(kd::app::parseCommandLine({"--test-ads=on"}).options.testAds, true);
    EXPECT_FALSE(kd::app::parseCommandLine({}).options.testAds.has_value()) << "unset: the settings decide";
    // One value is not a known word, one is missing and one is empty after the equals sign; each
    // makes the whole parse fail.
    for (auto bad : {std::vector<std::string>{"--test-ads", "yes"}, {"--catalogue"}, {"--catalogue="}}) {
        const auto b = kd::app::parseCommandLine(bad);
        EXPECT_FALSE(b.ok());
        EXPECT_EQ(b.error.find('\n'), std::string::npos) << "one line";
    }
    EXPECT_NE(kd::app::helpText().find("--catalogue URL"), std::string::npos);
}

// A web address is kept exactly as given, capitals included, while each way of naming a local file
// ends as the same file address. Paths are resolved on the way, so going through "folder/.." gives
// the same result; the folder is created for that and also serves as a case that is no regular
// file.
TEST(ServicesCommandLine, TheCatalogueIsAnHttpsAddressOrALocalFileNamedExplicitly) {
    kdtest::TempDir dir;
    kdtest::writeFile(dir / "Apps.xml", "<apps/>");
    std::filesystem::create_directory(dir / "folder");
    // The expected address is computed, because the temporary directory's path is not known
    // beforehand.
    const std::string local = kd::fileAddressOf(dir / "Apps.xml");

    struct Case {
        std::string given;
        std::string taken;  // empty: a bad value
    };
    const Case cases[] = {
        {"https://cdn.example/promo/Apps.xml", "https://cdn.example/promo/Apps.xml"},
        {"HTTPS://cdn.example:8443/Apps.xml?v=2", "HTTPS://cdn.example:8443/Apps.xml?v=2"},
        {(dir / "Apps.xml").string(), local},
        {(dir / "folder" / ".." / "Apps.xml").string(), local},
        {"file://" + (dir / "Apps.xml").string(), local},
        {"file://localhost" + (dir / "Apps.xml").string(), local},
        {"http://cdn.example/Apps.xml", ""},
        {"ftp://cdn.example/Apps.xml", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https:cdn.example/Apps.xml", ""},
        {"https://user@cdn.example/Apps.xml", ""},
        {"https://cdn.example/a b.xml", ""},
        {"https://cdn.example/\nApps.xml", ""},
        {"cdn.example/Apps.xml", ""},  // no scheme and no such file
        {(dir / "none.xml").string(), ""},
        {(dir / "folder").string(), ""},
        {"file://" + (dir / "none.xml").string(), ""},
        {"file://other.host" + (dir / "Apps.xml").string(), ""},
        {"file:Apps.xml", ""},
        {"/dev/zero", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const auto r = kd::app::parseCommandLine({"--catalogue", c.given});
        if (!c.taken.empty()) {
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.options.catalogue, c.taken);
        } else {
            ASSERT_FALSE(r.ok()) << "taken as " << r.options.catalogue.value_or("");
            // One of the refused values holds a line break itself, so the message may not repeat
            // it raw.
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
            EXPECT_NE(r.error.find("--catalogue"), std::string::npos) << r.error;
        }
    }
    // The address of a file is a path again, escapes undone.
    EXPECT_EQ(kd::pathOfFileAddress(kd::fileAddressOf("/tmp/a b%/c.xml")),
              std::filesystem::path("/tmp/a b%/c.xml"));
    // An escaped zero byte gives no path at all, since system calls would read the name only up to
    // it.
    EXPECT_FALSE(kd::pathOfFileAddress("file:///tmp/%00x"));
}

}  // namespace
