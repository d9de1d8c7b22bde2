// The command line's settings of the build that reach outside.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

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
    for (auto bad : {std::vector<std::string>{"--test-ads", "yes"}, {"--catalogue"}, {"--catalogue="}}) {
        const auto b = kd::app::parseCommandLine(bad);
        EXPECT_FALSE(b.ok());
        EXPECT_EQ(b.error.find('\n'), std::string::npos) << "one line";
    }
    EXPECT_NE(kd::app::helpText().find("--catalogue URL"), std::string::npos);
}

}  // namespace
