#pragma once
// The settings of the build that reach outside: the rewarded ad unit, the app's package identifier,
// the catalogue address, the test device and the test switch, and how store pages are addressed.
// Defaults here; a settings file in the data directory may change them, the command line after it.
// None of them is a secret: an ad unit identifier is public in every copy of an app.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

struct ServiceSettings {
    std::string adUnitId = "test-rewarded-unit";
    std::string packageId = "org.kickduel.game";
    // Empty: the app fills in the catalogue bundled with it (a file address).
    std::string catalogueUrl;
    std::string testDeviceId = "test-device";
    bool testMode = true;
    // The store's web page of an app: "?id=" and the package identifier are added.
    std::string storePage = "https://store.example/apps/details";
    // The store app's own scheme, for "<scheme>://details?id=<package>"; links of this scheme open too.
    std::string storeScheme = "store";
};

// Reads `file` (JSON: "ad_unit_id", "package_id", "catalogue", "test_device_id", "test_ads",
// "store_page", "store_scheme", each optional) over `settings`. A missing file changes nothing and
// is not an error. A file that is not a regular file (a FIFO, a directory), is longer than
// kMaxServiceSettingsBytes, cannot be read or parsed, or holds a value of the wrong kind or a
// catalogue address catalogueAddress() refuses, leaves `settings` as it was and answers false with
// one line in `why`.
bool readServiceSettings(const std::filesystem::path& file, ServiceSettings& settings, std::string& why);

inline constexpr const char* kServiceSettingsFile = "settings.json";
// A handful of short texts; anything longer is not a settings file.
inline constexpr std::size_t kMaxServiceSettingsBytes = 64 * 1024;

// The catalogue's address as a person gives it: an https address with a host, or a local file
// named explicitly, as a file address ("file:///abs/Apps.xml") or as a path ("Apps.xml",
// "/abs/Apps.xml"); either must name an existing regular file, and a path is turned into a file
// address. Anything else (http, other schemes, an https address without a host, blanks or control
// characters) is nullopt, with one phrase in `why` ("there is no file /x", "it holds a blank").
std::optional<std::string> catalogueAddress(std::string_view given, std::string& why);

// The file address of an absolute path, with every character but letters, digits, - . _ ~ and /
// percent-encoded.
std::string fileAddressOf(const std::filesystem::path& path);

// The path a file address names ("file:///a%20b/x.xml" is "/a b/x.xml"); nullopt for an address
// that is not a file address with an empty or "localhost" host and an absolute path.
std::optional<std::filesystem::path> pathOfFileAddress(std::string_view address);

}  // namespace kd
