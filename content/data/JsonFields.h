#pragma once
// Reads the fields of one row of a data file, each with the checks its meaning needs. Every fault
// becomes a DataError that says "<file>: <row>: field "<name>": <what is wrong>".
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/data/DataError.h"

namespace kd::content {

using Json = nlohmann::json;

// Parses a whole file; a syntax fault names the file and the line.
Json parseJsonFile(const std::string& text, const std::string& file);

class JsonFields {
public:
    JsonFields(const Json& row, std::string file, std::string where);

    bool has(std::string_view name) const;
    int integer(std::string_view name, int min, int max) const;
    float number(std::string_view name, float min, float max) const;
    float number(std::string_view name, float min, float max, float fallback) const;
    bool flag(std::string_view name, bool fallback) const;
    std::string text(std::string_view name) const;  // not empty
    // One of `options`; returns its position.
    int choice(std::string_view name, std::initializer_list<std::string_view> options) const;
    int choice(std::string_view name, std::initializer_list<std::string_view> options, int fallback) const;
    glm::vec3 colour(std::string_view name) const;  // "#RRGGBB"
    glm::vec3 colour(std::string_view name, glm::vec3 fallback) const;
    glm::vec4 colourAlpha(std::string_view name) const;  // "#RRGGBB" or "#RRGGBBAA"
    const Json& object(std::string_view name) const;
    const Json& array(std::string_view name) const;
    // Fails on a field that is neither in `known` nor a note for the reader ("about").
    void onlyThese(std::initializer_list<std::string_view> known) const;

    // A DataError for this row and field.
    [[noreturn]] void fail(std::string_view name, const std::string& problem) const;
    // A DataError for this row as a whole.
    [[noreturn]] void failRow(const std::string& problem) const;

    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

private:
    const Json& at(std::string_view name) const;

    const Json& row_;
    std::string file_;
    std::string where_;
};

// Reads "#RRGGBB" (or with alpha "#RRGGBBAA"); false when the text is not one.
bool parseColour(std::string_view text, glm::vec4& out, bool allowAlpha);

}  // namespace kd::content
