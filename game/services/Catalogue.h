#pragma once
// Reading the cross-promotion catalogue: every `app` element under an `apps` element, and of each
// its first thirteen children by position (names are free; a comment counts as a position).
//
// A catalogue is taken whole or not at all: text that is not well-formed XML, that selects no
// `app`, or that has an `app` with fewer than thirteen children is refused, and the menu then
// moves on as after a failed fetch. Only the first Cataloguemaxapps `app` elements are read; those
// after them are not looked at (a catalogue of any length costs the same).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int Cataloguepositions = 13;
// A menu shows one app at a time and the mini ad three: sixteen is more than any catalogue needs.
inline constexpr std::size_t Cataloguemaxapps = 16;

struct Catalogueapp {
    std::array<std::string, Cataloguepositions> values;  // inner text of each child, by position
};

struct Catalogue {
    std::vector<Catalogueapp> apps;  // in document order, at most Cataloguemaxapps
    std::size_t listed = 0;          // the `app` elements the catalogue has, read or not
    std::string error;               // why it was refused; empty when read

    bool ok() const { return error.empty(); }
};

// At most this much text is read (the download is capped at the same size).
inline constexpr std::size_t Cataloguemaxbytes = 1 << 20;

Catalogue Readcatalogue(std::string_view text);

// A whole decimal number with white space around it and an optional sign, as the rate-us level is
// written; anything else (words, fractions, numbers beyond int) is 0.
int Parselevelnumber(std::string_view text);
