// What comes from outside is checked before it is used: addresses to open, pictures to decode,
// catalogue text, the rate-us level, image addresses relative to the catalogue.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Images.h"
#include "engine/services/Links.h"
#include "game/services/Catalogue.h"
#include "game/services/XMLMenu.h"

namespace {

struct LinkCase {
    const char* address;
    const char* opened;  // nullptr: refused
};

TEST(ServicesLinks, OnlyWebAndStoreAddressesOpenAndShellCharactersAreDefused) {
    const LinkCase cases[] = {
        {"https://apps.example/demo?id=1&x=2#top", "https://apps.example/demo?id=1&x=2#top"},
        {"https://apps.example/one?a=1&b=2", "https://apps.example/one?a=1&b=2"},  // two parameters stay two
        {"https://apps.example/p?a=1&b=2&c=x;y#s&t", "https://apps.example/p?a=1&b=2&c=x%3By#s&t"},
        {"store://details?id=org.kickduel.game&hl=en", "store://details?id=org.kickduel.game&hl=en"},
        {"https://apps.example:8443/a/b?q=1#f", "https://apps.example:8443/a/b?q=1#f"},
        {"https://apps.example/a&b+c,d@e", "https://apps.example/a%26b%2Bc%2Cd%40e"},
        {"https://apps.example/a=b:c", "https://apps.example/a%3Db%3Ac"},
        {"https://apps.example/?a=/b?c#d#e", "https://apps.example/?a=%2Fb%3Fc#d%23e"},
        {"https://apps.example/x&y;%26", "https://apps.example/x%26y%3B%26"},  // '&' in a path stays encoded
        {"http://apps.example/", "http://apps.example/"},
        {"HTTPS://apps.example/a", "HTTPS://apps.example/a"},
        {"store://details?id=org.kickduel.game", "store://details?id=org.kickduel.game"},
        {"https://apps.example/a;touch$(id)", "https://apps.example/a%3Btouch%24%28id%29"},
        {"https://apps.example/it's!*", "https://apps.example/it%27s%21%2A"},
        {"https://apps.example/%41", "https://apps.example/%41"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"data:text/html,hi", nullptr},
        {"intent://x", nullptr},
        {"https://apps.example/a b", nullptr},   // a space
        {"https://apps.example/`id`", nullptr},  // backquotes
        {"https://apps.example/a|b", nullptr},   // a pipe
        {"https://apps.example/a\nb", nullptr},  // a line break
        {"https://apps.example/\"x\"", nullptr},
        {"https://apps.example/%zz", nullptr},  // a broken escape
        {"https://apps.example/%4", nullptr},
        {"https:apps.example", nullptr},  // no host
        {"https://", nullptr},
        {"https://user@evil.example/", nullptr},  // a user name hiding the host
        {"-https://apps.example", nullptr},
        {"", nullptr},
        {"store:", nullptr},
        {"https://apps.example/caf\xc3\xa9", nullptr},  // not plain ASCII
    };
    for (const LinkCase& c : cases) {
        const kd::LinkCheck r = kd::checkLink(c.address, "store");
        if (c.opened) {
            ASSERT_TRUE(r.address.has_value()) << c.address << ": " << r.why;
            EXPECT_EQ(*r.address, c.opened) << c.address;
        } else {
            EXPECT_FALSE(r.address.has_value())
                << c.address << " was let through as " << r.address.value_or("");
            EXPECT_FALSE(r.why.empty()) << c.address;
        }
    }
    // What the opener gets is final: defusing it again changes nothing.
    for (const LinkCase& c : cases)
        if (c.opened) {
            EXPECT_EQ(kd::defusedAddress(c.opened), c.opened) << c.opened;
        }
    // Without a store scheme the store's addresses are refused too; a long address is refused.
    EXPECT_FALSE(kd::checkLink("store://details?id=x", "").address);
    EXPECT_FALSE(kd::checkLink("https://apps.example/" + std::string(3000, 'a'), "store").address);
}

// Unlike the link check, this encodes a single value, so / and = are escaped too and no part of
// the address structure survives. The last byte, 0xff, must come out as %FF: it has to be treated
// as unsigned, since a plain char may be negative.
TEST(ServicesLinks, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(kd::percentEncode("org.kick-duel_game~1"), "org.kick-duel_game~1");
    EXPECT_EQ(kd::percentEncode("a b&c=d/\xff"), "a%20b%26c%3Dd%2F%FF");
}

// Builds just the start of a PNG: the signature, then the header chunk up to its last field, 29
// bytes in all, with no checksum and no pixels. A picture check that accepts it must therefore
// decide from the header alone, before anything is decoded.
std::string pngHeader(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The length is passed explicitly because the text begins with zero bytes, at which a plain C
    // string would end.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width comes before height, each as four bytes with the highest first: 256 is written as 00
    // 00 01 00.
    for (unsigned v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

// Builds the start of a JPEG up to its frame header. Each side has only two bytes, so w and h must
// stay within 65535 or their upper bits are lost.
std::string jpegHeader(unsigned w, unsigned h) {
    std::string b("\xff\xd8", 2);
    // The size does not stand at a fixed place in a JPEG. This segment of 18 bytes makes the
    // reader step over it by its stated length to find the frame header.
    b += std::string("\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);  // an APP0 segment first
    b += std::string("\xff\xc0\x00\x11\x08", 5);
    // Height goes first here, the reverse of the PNG order. The test uses unequal sides, 640 by
    // 480, so that a mix-up would show.
    b += char(h >> 8);
    b += char(h & 0xff);
    b += char(w >> 8);
    b += char(w & 0xff);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

TEST(ServicesImages, HeadersAreReadAndHugeOrUnknownPicturesRefused) {
    std::string why;
    auto png = kd::checkImage(pngHeader(256, 128), why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->format, kd::ImageFormat::Png);
    EXPECT_EQ(png->width, 256);
    EXPECT_EQ(png->height, 128);
    auto jpg = kd::checkImage(jpegHeader(640, 480), why);
    ASSERT_TRUE(jpg) << why;
    EXPECT_EQ(jpg->format, kd::ImageFormat::Jpeg);
    EXPECT_EQ(jpg->width, 640);
    EXPECT_EQ(jpg->height, 480);
    // A full-screen picture is taken; a side up to 4096 as long as the whole stays within 2 Mi pixels.
    EXPECT_TRUE(kd::checkImage(pngHeader(1920, 1080), why)) << why;
    EXPECT_TRUE(kd::checkImage(pngHeader(4096, 512), why)) << why;
    EXPECT_TRUE(kd::checkImage(pngHeader(2048, 1024), why)) << why;

    const std::string refused[] = {
        pngHeader(20000, 20000),
        pngHeader(4096, 4096),
        pngHeader(2048, 1025),
        pngHeader(4097, 10),
        pngHeader(10, 4097),
        pngHeader(0, 10),
        pngHeader(0xffffffffu, 1),
        jpegHeader(5000, 100),
        jpegHeader(100, 0),
        "<html>not found</html>",
        "",
        std::string("\x89PNG\r\n\x1a\n", 8),
        std::string("\xff\xd8\xff", 3),
        "GIF89a\x10\x00\x10\x00",
        // A palette that claims 1.3 GB in a file of a few bytes: the decoder would spend its time
        // reading what is not there.
        pngHeader(5, 3) + std::string("\0\0\0\0", 4) + std::string("\x52\x00\x03\x00PLTE\xff\xff\xff", 11),
    };
    for (const std::string& bytes : refused) {
        why.clear();
        EXPECT_FALSE(kd::checkImage(bytes, why)) << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

// Blanks around the number and one sign are allowed, but the rest must be digits to the end, so
// "12a" gives 0 and not 12. A number too large for an int also gives 0 instead of the nearest
// limit. A caller cannot tell a text that is no number from a real "0".
TEST(ServicesCatalogue, RateLevelParsesLikeAWholeNumber) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"\t+7\n", 7},
        {"-3", -3},
        {"0", 0},
        {"twelve", 0},
        {"12a", 0},
        {"1 2", 0},
        {"", 0},
        {"+", 0},
        {"1.5", 0},
        {"99999999999", 0},
        {"2147483647", 2147483647},
        {"\xef\xbc\x91", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Parselevelnumber(text), value) << "'" << text << "'";
}

std::string app(const std::string& inner) {
    return "<app>" + inner + "</app>";
}
// Makes n child elements whose text tells their place: children(2) is "<v0>p0</v0><v1>p1</v1>".
// The names differ on purpose, as the reader goes by position.
std::string children(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "<v" + std::to_string(i) + ">p" + std::to_string(i) + "</v" + std::to_string(i) + ">";
    return s;
}

// An app needs at least 13 child nodes, and more are allowed. In the first catalogue the link, the
// comment and the nested text take places 0 to 2, so v0 starts at 3 and place 12 holds "p9"; were
// the whitespace counted, everything after it would shift.
TEST(ServicesCatalogue, AppsAreReadByPositionAndBrokenCataloguesRefusedWhole) {
    // Names are free, whitespace is no node, a comment is a position, inner text joins nested text.
    const Catalogue good =
        Readcatalogue("<?xml version=\"1.0\"?>\n<root><apps>\n  " +
                      app("<a>link</a>\n <!-- c --> <b>x<i>y</i>z</b>" + children(11)) + "\n</apps></root>");
    ASSERT_TRUE(good.ok()) << good.error;
    ASSERT_EQ(good.apps.size(), 1u);
    EXPECT_EQ(good.apps[0].values[0], "link");
    EXPECT_EQ(good.apps[0].values[1], " c ");
    EXPECT_EQ(good.apps[0].values[2], "xyz");
    EXPECT_EQ(good.apps[0].values[12], "p9");

    const Catalogue two = Readcatalogue("<apps>" + app(children(13)) + app(children(14)) + "</apps>");
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(two.apps.size(), 2u);

    // Only app elements whose parent is apps count.
    const Catalogue nested =
        Readcatalogue("<x><app>" + children(13) + "</app><apps><y>" + app(children(13)) + "</y></apps></x>");
    // One app lies beside apps and the other a level too deep, so none counts and the catalogue is
    // refused like an empty one.
    EXPECT_FALSE(nested.ok());

    const std::string broken[] = {
        "<apps><app>",                                                // not well-formed
        "not xml at all",                                             //
        "",                                                           //
        "<apps></apps>",                                              // no app
        "<catalogue>" + app(children(13)) + "</catalogue>",           // app not under apps
        "<apps>" + app(children(12)) + "</apps>",                     // twelve children
        "<apps>" + app(children(13)) + app(children(3)) + "</apps>",  // a second app too short
    };
    for (const std::string& text : broken) {
        const Catalogue c = Readcatalogue(text);
        EXPECT_FALSE(c.ok()) << text;
        // No partial result is left behind: in the last case the first app is complete, yet it is
        // dropped along with the short one.
        EXPECT_TRUE(c.apps.empty()) << text;
    }
    EXPECT_FALSE(Readcatalogue(std::string(Cataloguemaxbytes + 1, ' ')).ok());

    // Sixteen apps are read and the rest not looked at, a short one among them included.
    std::string many;
    // The short app is at index 30, beyond the 16 that are read, so it must not spoil the
    // catalogue. The listed count still covers all 40.
    for (int i = 0; i < 40; ++i) many += app(i == 30 ? children(3) : children(13));
    const Catalogue capped = Readcatalogue("<apps>" + many + "</apps>");
    ASSERT_TRUE(capped.ok()) << capped.error;
    EXPECT_EQ(capped.apps.size(), Cataloguemaxapps);
    EXPECT_EQ(capped.listed, 40u);
    EXPECT_EQ(Cataloguemaxapps, 16u);

    // Entities are never expanded: an external one stays the text it is; so does a growing one.
    const Catalogue entity = Readcatalogue("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><apps>" +
                                           app("<a>&e;</a>" + children(12)) + "</apps>");
    ASSERT_TRUE(entity.ok()) << entity.error;
    EXPECT_EQ(entity.apps[0].values[0], "&e;");
    // Expanded, b would be ten times ten letters; nested further, such entities grow tenfold a
    // level. Keeping "&b;" as plain text bounds the result by the size of the input.
    const Catalogue laughs = Readcatalogue(
        "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><apps>" +
        app("<a>&b;</a>" + children(12)) + "</apps>");
    ASSERT_TRUE(laughs.ok()) << laughs.error;
    EXPECT_EQ(laughs.apps[0].values[0], "&b;");
}

TEST(ServicesCatalogue, ImageAddressesResolveAgainstTheCatalogue) {
    const std::pair<const char*, const char*> cases[] = {
        {"menu.png", "https://cdn.example/promo/menu.png"},
        {"img/a.png", "https://cdn.example/promo/img/a.png"},
        {"/root.png", "https://cdn.example/root.png"},
        {"https://other.example/b.png", "https://other.example/b.png"},
        {"file:///etc/passwd",
         "file:///etc/passwd"},  // kept; the menu refuses it (the catalogue is not local)
        {"", ""},
    };
    for (const auto& [address, resolved] : cases)
        EXPECT_EQ(Resolveaddress("https://cdn.example/promo/Apps.xml?v=2", address), resolved) << address;
    EXPECT_EQ(Resolveaddress("file:///opt/game/catalogue/Apps.xml", "app_1.png"),
              "file:///opt/game/catalogue/app_1.png");
    // A base with no path has no last segment to cut, so the slash has to be added after the host.
    EXPECT_EQ(Resolveaddress("https://cdn.example", "a.png"), "https://cdn.example/a.png");
}

}  // namespace
