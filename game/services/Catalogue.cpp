/*
 * Turns downloaded text into catalogue records and reads the rate-us level number. Readcatalogue
 * checks size, then XML form, then the app elements, and stops at the first failure with a reason
 * in error, which is what makes ok() false. Parselevelnumber has no error channel: bad text and a
 * real 0 look alike.
 */
#include "game/services/Catalogue.h"

#include <charconv>
#include <climits>

#include "engine/services/Xml.h"

Catalogue Readcatalogue(std::string_view text) {
    Catalogue out;
    if (text.size() > Cataloguemaxbytes) {
        out.error = "the catalogue is longer than " + std::to_string(Cataloguemaxbytes) + " bytes";
        return out;
    }
    kd::XmlDocument doc;
    std::string why;
    if (!doc.parse(text, why)) {
        out.error = "the catalogue is " + why;
        return out;
    }
    const std::vector<kd::XmlNode> apps = doc.select("//apps/app");
    if (apps.empty()) {
        out.error = "the catalogue has no apps/app element";
        return out;
    }
    // Set before the cap, so it can exceed apps.size(): 20 listed elements give 16 records.
    out.listed = apps.size();
    for (std::size_t i = 0; i < apps.size() && i < Cataloguemaxapps; ++i) {
        Catalogueapp app;
        int n = 0;
        // Children past the thirteenth are ignored.
        for (kd::XmlNode child = apps[i].firstChild(); child.valid() && n < Cataloguepositions;
             child = child.nextSibling())
            app.values[static_cast<std::size_t>(n++)] = child.innerText();
        if (n < Cataloguepositions) {
            // Records already read are dropped, so a refused catalogue holds no apps, though
            // listed keeps its count.
            out.apps.clear();
            out.error = "app " + std::to_string(i + 1) + " of the catalogue has " + std::to_string(n) +
                        " children, not " + std::to_string(Cataloguepositions);
            return out;
        }
        out.apps.push_back(std::move(app));
    }
    return out;
}

int Parselevelnumber(std::string_view text) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    // Only digits may follow the one sign removed above. This turns away "+-5", whose minus
    // from_chars would accept.
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    // The wide type lets the sign come last: 2147483648 does not fit a 32-bit int, but its
    // negative does.
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}
