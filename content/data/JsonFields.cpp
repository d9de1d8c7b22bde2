/*
 * Wraps one JSON object so that the table parsers can ask for typed, range-checked fields and get
 * a DataError with the file, row and field on any fault. The typed readers go through at, which
 * reports a missing field, then test the JSON type before converting. The overloads with a
 * fallback use it only when the field is absent; a field that is present but wrong still fails.
 * Parsers call onlyThese to catch misspelt names, which an optional field would otherwise hide.
 */
#include "content/data/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace kd::content {

Json parseJsonFile(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        const std::size_t upTo = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        throw DataError(file + ": line " + std::to_string(line) + ": not readable JSON (" + e.what() + ")");
    }
}

bool parseColour(std::string_view t, glm::vec4& out, bool allowAlpha) {
    if (t.size() != 7 && !(allowAlpha && t.size() == 9)) return false;
    if (t[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so a colour without alpha digits comes out opaque.
    float v[4] = {0, 0, 0, 1};
    // Takes one pair of digits per turn: 7 characters give three turns, 9 give four. The pair "80"
    // becomes 8 * 16 + 0 = 128, and 128 / 255 is about 0.50.
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        const int hi = hex(t[1 + i * 2]), lo = hex(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Holds a reference to the row, not a copy, so the parsed document must outlive this object.
JsonFields::JsonFields(const Json& row, std::string file, std::string where)
    : row_(row), file_(std::move(file)), where_(std::move(where)) {
    if (!row_.is_object()) throw DataError(file_ + ": " + where_ + ": expected an object with fields");
}

void JsonFields::fail(std::string_view name, const std::string& problem) const {
    throw DataError(file_ + ": " + where_ + ": field \"" + std::string(name) + "\": " + problem);
}

void JsonFields::failRow(const std::string& problem) const {
    throw DataError(file_ + ": " + where_ + ": " + problem);
}

// A field written as null counts as present, so it fails its type check instead of taking the
// fallback.
bool JsonFields::has(std::string_view name) const {
    return row_.contains(std::string(name));
}

const Json& JsonFields::at(std::string_view name) const {
    auto it = row_.find(std::string(name));
    if (it == row_.end()) fail(name, "missing");
    return *it;
}

int JsonFields::integer(std::string_view name, int min, int max) const {
    const Json& v = at(name);
    // A number with a decimal point is refused even when it is whole, such as 3.0.
    if (!v.is_number_integer()) fail(name, "expected a whole number");
    // Read wide first so that a value like 3000000000 meets the range check before it is narrowed
    // to int.
    const long long n = v.get<long long>();
    if (n < min || n > max)
        fail(name, std::to_string(n) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(n);
}

float JsonFields::number(std::string_view name, float min, float max) const {
    const Json& v = at(name);
    if (!v.is_number()) fail(name, "expected a number");
    const double n = v.get<double>();
    if (!std::isfinite(n) || n < min || n > max)
        fail(name, v.dump() + " is outside " + Json(min).dump() + " to " + Json(max).dump());
    return static_cast<float>(n);
}

float JsonFields::number(std::string_view name, float min, float max, float fallback) const {
    return has(name) ? number(name, min, max) : fallback;
}

bool JsonFields::flag(std::string_view name, bool fallback) const {
    if (!has(name)) return fallback;
    const Json& v = at(name);
    if (!v.is_boolean()) fail(name, "expected true or false");
    return v.get<bool>();
}

std::string JsonFields::text(std::string_view name) const {
    const Json& v = at(name);
    // The type test has to come first: converting a non-string would throw the JSON library's own
    // exception in place of a DataError.
    if (!v.is_string() || v.get<std::string>().empty()) fail(name, "expected a text that is not empty");
    return v.get<std::string>();
}

// Matching is exact, including upper and lower case. Callers cast the position to an enum, so
// reordering the options changes what the data means.
int JsonFields::choice(std::string_view name, std::initializer_list<std::string_view> options) const {
    const Json& v = at(name);
    std::string list;
    for (std::string_view o : options) list += (list.empty() ? "" : ", ") + std::string(o);
    if (!v.is_string()) fail(name, "expected one of " + list);
    const std::string s = v.get<std::string>();
    int i = 0;
    for (std::string_view o : options) {
        if (s == o) return i;
        ++i;
    }
    fail(name, "\"" + s + "\" is not one of " + list);
}

int JsonFields::choice(std::string_view name, std::initializer_list<std::string_view> options,
                       int fallback) const {
    return has(name) ? choice(name, options) : fallback;
}

glm::vec3 JsonFields::colour(std::string_view name) const {
    const Json& v = at(name);
    glm::vec4 c;
    if (!v.is_string() || !parseColour(v.get<std::string>(), c, false))
        fail(name, "expected a colour written like \"#A0B1C2\"");
    return glm::vec3(c);
}

glm::vec3 JsonFields::colour(std::string_view name, glm::vec3 fallback) const {
    return has(name) ? colour(name) : fallback;
}

glm::vec4 JsonFields::colourAlpha(std::string_view name) const {
    const Json& v = at(name);
    glm::vec4 c;
    if (!v.is_string() || !parseColour(v.get<std::string>(), c, true))
        fail(name, "expected a colour written like \"#A0B1C2\" or \"#A0B1C280\"");
    return c;
}

const Json& JsonFields::object(std::string_view name) const {
    const Json& v = at(name);
    if (!v.is_object()) fail(name, "expected an object with fields");
    return v;
}

const Json& JsonFields::array(std::string_view name) const {
    const Json& v = at(name);
    // An empty list passes; callers that need entries test for that themselves.
    if (!v.is_array()) fail(name, "expected a list");
    return v;
}

void JsonFields::onlyThese(std::initializer_list<std::string_view> known) const {
    for (auto it = row_.begin(); it != row_.end(); ++it) {
        if (it.key() == "about") continue;
        // The JSON object keeps its keys sorted, so with several unknown fields the alphabetically
        // first is the one reported.
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            fail(it.key(), "not a field of this row (misspelt?)");
    }
}

}  // namespace kd::content
