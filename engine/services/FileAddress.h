#pragma once
// File addresses ("file:///abs/Apps.xml"): how a local file is named where an address is expected
// (the catalogue, the HTTP client's local reads).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// The scheme of an address, lower-cased ("HTTPS://x" is "https"); empty when it has none.
std::string addressScheme(std::string_view address);

// The file address of an absolute path, with every character but letters, digits, - . _ ~ and /
// percent-encoded.
std::string fileAddressOf(const std::filesystem::path& path);

// The path a file address names ("file:///a%20b/x.xml" is "/a b/x.xml"); nullopt for an address
// that is not a file address with an empty or "localhost" host and an absolute path.
std::optional<std::filesystem::path> pathOfFileAddress(std::string_view address);

}  // namespace kd
