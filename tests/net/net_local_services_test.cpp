// The desktop's own services that need no server: pictures through SDL2_image, the link opener
// started without a shell, and the settings of the build in their order of precedence.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/services/InstallServices.h"
#include "app/services/SdlImageDecoder.h"
#include "app/services/SpawnLinkOpener.h"
#include "engine/log/Log.h"

namespace kdtest {
namespace {

using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, so the comparison that uses it fails
// instead of throwing.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "kickduel-local-XXXXXX").string();
        // mkdtemp() creates the directory and writes its unique name over the X characters in
        // pattern; on failure path stays empty.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(DesktopServices, PicturesDecodeWithinTheirLimits) {
    kd::app::SdlImageDecoder decoder;
    std::string why;
    const std::string png = slurp(std::filesystem::path(KD_CATALOGUE_DIR) / "app_2.png");
    kd::TexturePtr t = decoder.decode(png, why);
    ASSERT_TRUE(t) << why;
    EXPECT_EQ(t->width, 256);
    EXPECT_EQ(t->height, 256);
    EXPECT_TRUE(t->valid());
    // A corner of the icon is see-through, its middle is drawn.
    EXPECT_EQ(t->rgba[3], 0);
    // Four bytes per pixel with alpha last: row 128, column 128 starts at (128 * 256 + 128) * 4 =
    // 131584, and its alpha is at 131587.
    EXPECT_EQ(t->rgba[(std::size_t(128) * 256 + 128) * 4 + 3], 255);

    std::string claims = png;
    // A PNG keeps its width at byte 16 and its height at byte 20, both big-endian. The length 8
    // has to be given, because the literal begins with a zero byte and would otherwise end there.
    claims.replace(16, 8, std::string("\0\0\x4e\x20\0\0\x4e\x20", 8));  // 20000 x 20000
    EXPECT_FALSE(decoder.decode(claims, why));
    EXPECT_NE(why.find("20000"), std::string::npos) << why;
    EXPECT_FALSE(decoder.decode(png.substr(0, png.size() / 2), why)) << "a cut-off file";
    EXPECT_FALSE(decoder.decode("GIF89a", why));
    // A header that says one size over pixels of another.
    std::string lies = png;
    lies.replace(16, 8, std::string("\0\0\0\x10\0\0\0\x10", 8));
    EXPECT_FALSE(decoder.decode(lies, why));
}

TEST(DesktopServices, TheOpenerGetsTheAddressAsOneArgumentAndNoShellReadsIt) {
    Scratch dir;
    const auto script = dir.path / "opener";
    const auto out = dir.path / "args";
    {
        std::ofstream s(script);
        // Written aside and moved into place, so the file is whole once it is there.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
          << ".part' && mv '" << out.string() << ".part' '" << out.string() << "'\n";
    }
    chmod(script.c_str(), 0755);
    kd::app::SpawnLinkOpener opener(script.string());
    // Escapes already made stay; an '&' and an '=' outside a query reach the opener encoded, and a
    // query's parameters reach it as they are, however many.
    const std::string address = "https://apps.example/a%3Bb%24%28touch%20owned%29&x=1?a=1&b=2";
    ASSERT_TRUE(opener.open(address));
    // The opener runs on its own; a generous bound only turns a hang into a failure.
    for (int i = 0; i < 30000 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(slurp(out), "https://apps.example/a%3Bb%24%28touch%20owned%29%26x%3D1?a=1&b=2\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "owned"));

    // Even a caller that skipped the check cannot hand it a line break or an option.
    EXPECT_FALSE(opener.open("-e x"));
    EXPECT_FALSE(opener.open("https://a.example/\nrm"));

    kd::log::Capture log;
    kd::app::SpawnLinkOpener missing((dir.path / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://apps.example/"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DesktopServices, SettingsComeFromDefaultsThenTheFileThenTheCommandLine) {
    Scratch dir;
    kd::app::ServiceOverrides none;
    // The bundled catalogue is looked up under this root as catalogue/Apps.xml, so the root is the
    // parent of the catalogue directory.
    none.dataRoot = std::filesystem::path(KD_CATALOGUE_DIR).parent_path();
    kd::ServiceSettings s = kd::app::resolveSettings(dir.path, none);
    EXPECT_EQ(s.catalogueUrl.rfind("file:///", 0), 0u) << s.catalogueUrl;
    EXPECT_NE(s.catalogueUrl.find("/catalogue/Apps.xml"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(s.catalogueUrl.substr(7))) << "the bundled catalogue is there";
    EXPECT_TRUE(s.testMode);

    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before they are read.
    std::ofstream(dir.path / "settings.json")
        << R"({"catalogue": "https://file.example/Apps.xml", "ad_unit_id": "from-file"})";
    s = kd::app::resolveSettings(dir.path, none);
    EXPECT_EQ(s.catalogueUrl, "https://file.example/Apps.xml");
    EXPECT_EQ(s.adUnitId, "from-file");

    // Precedence works field by field: the two values given here win, while the ad unit, not given
    // here, still comes from the file.
    kd::app::ServiceOverrides o = none;
    o.catalogue = "https://line.example/Apps.xml";
    o.testAds = false;
    s = kd::app::resolveSettings(dir.path, o);
    EXPECT_EQ(s.catalogueUrl, "https://line.example/Apps.xml");
    EXPECT_EQ(s.adUnitId, "from-file");
    EXPECT_FALSE(s.testMode);

    kd::log::Capture log;
    // Truncating replaces the valid settings, so "from-file" must be gone and the built-in value
    // back.
    std::ofstream(dir.path / "settings.json", std::ios::trunc) << "{broken";
    s = kd::app::resolveSettings(dir.path, none);
    EXPECT_EQ(s.adUnitId, kd::ServiceSettings{}.adUnitId) << "a broken file changes nothing";
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace kdtest
