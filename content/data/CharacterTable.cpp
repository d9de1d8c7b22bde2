/*
 * Turns the text of characters.json into a Roster and throws a DataError at the first fault, so a
 * roster that comes back has passed every check made here. parseCharacters walks the character
 * rows, then the targets, and wraps each nested object in its own JsonFields so that an error
 * names the exact place. The order of the rows carries meaning: Roster::character finds an entry
 * by position alone, which works because the parser insists on a full roster in index order.
 * Targets are found by search instead, as their numbers may have gaps.
 */
#include "content/data/CharacterTable.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "content/data/JsonFields.h"

namespace kd::content {

namespace {

// The characters the level-complete reward popup offers; they are unlocked by videos.
constexpr int kRewardCandidates[] = {2, 3, 4, 6};

// The unlock error in parseCharacters spells these numbers out by hand, so its text has to change
// together with kRewardCandidates.
bool isRewardCandidate(int index) {
    return std::find(std::begin(kRewardCandidates), std::end(kRewardCandidates), index) !=
           std::end(kRewardCandidates);
}

FighterLook readLook(const JsonFields& row, const std::string& file, const std::string& where) {
    FighterLook look;
    look.name = row.text("name");
    // choice returns a position in the list ("Heavy" gives 2) and the cast takes it unchecked, so
    // the names must stand in the order of the enumerators. The same holds for gender and hair.
    look.build = static_cast<FighterBuild>(row.choice("build", {"Slim", "Normal", "Heavy"}));
    look.gender = static_cast<FighterGender>(row.choice("gender", {"Male", "Female"}));

    const JsonFields palette(row.object("palette"), file, where + ", palette");
    palette.onlyThese({"skin", "primary", "secondary", "accent", "hair"});
    look.skin = palette.colour("skin");
    look.primary = palette.colour("primary");
    look.secondary = palette.colour("secondary");
    look.accent = palette.colour("accent");
    look.hairColor = palette.colour("hair");

    const JsonFields outfit(row.object("outfit"), file, where + ", outfit");
    outfit.onlyThese({"gi", "tankTop", "hoodie", "belt", "longPants", "mask", "headband", "gloves", "hair"});
    look.gi = outfit.flag("gi", false);
    look.tankTop = outfit.flag("tankTop", false);
    look.hoodie = outfit.flag("hoodie", false);
    look.belt = outfit.flag("belt", false);
    look.longPants = outfit.flag("longPants", false);
    look.mask = outfit.flag("mask", false);
    look.headband = outfit.flag("headband", false);
    // The one garment worn unless the row says otherwise; the other flags count as false when left
    // out.
    look.gloves = outfit.flag("gloves", true);
    look.hair = static_cast<HairStyle>(
        outfit.choice("hair", {"None", "Short", "Spiky", "Mohawk", "Ponytail", "Bun"}));
    // Each flag adds 0 or 1, so gi with hoodie gives 2 and fails. Without a gi the clashing pair
    // can only be tankTop and hoodie, which is why tankTop is then the field named.
    if (int(look.gi) + int(look.tankTop) + int(look.hoodie) > 1)
        outfit.fail(look.gi ? "gi" : "tankTop", "a character wears one top: gi, tankTop or hoodie");
    return look;
}

// Two characters are told apart by build, gender, colours and outfit together.
auto lookKey(const FighterLook& l) {
    // Colours are unpacked into tuples because the set that holds these keys needs an ordering,
    // which glm vectors lack. The name is left out on purpose: a different name does not make a
    // different look. A new field of FighterLook counts towards the comparison only once it is
    // added here.
    auto c = [](const glm::vec3& v) { return std::make_tuple(v.r, v.g, v.b); };
    return std::make_tuple(int(l.build), int(l.gender), c(l.skin), c(l.primary), c(l.secondary), c(l.accent),
                           c(l.hairColor), l.gi, l.tankTop, l.hoodie, l.belt, l.longPants, l.mask, l.headband,
                           l.gloves, int(l.hair));
}

}  // namespace

// Indices start at 1: character(1) is element 0, while 0, negative numbers and anything past the
// end give nullptr. The pointer leads into the vector, so it lasts only as long as the roster's
// list stays unchanged.
const RosterCharacter* Roster::character(int index) const {
    if (index < 1 || index > static_cast<int>(characters.size())) return nullptr;
    return &characters[static_cast<std::size_t>(index - 1)];
}

bool Roster::isTarget(int index) const {
    return std::any_of(targets.begin(), targets.end(),
                       [index](const RosterTarget& t) { return t.index == index; });
}

Roster parseCharacters(const std::string& text, const std::string& file) {
    const Json doc = parseJsonFile(text, file);
    const JsonFields top(doc, file, "top level");
    top.onlyThese({"characters", "targets"});
    Roster roster;

    const Json& list = top.array("characters");
    if (list.size() != kRosterSize)
        top.fail("characters", "the roster has " + std::to_string(kRosterSize) + " characters, not " +
                                   std::to_string(list.size()));
    std::set<std::string> names;
    std::set<decltype(lookKey(FighterLook{}))> looks;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string where = "character " + std::to_string(k + 1);
        const JsonFields row(list[k], file, where);
        row.onlyThese({"index", "name", "build", "gender", "palette", "outfit", "unlock", "health", "power"});
        RosterCharacter c;
        c.index = row.integer("index", 1, kRosterSize);
        // Together with the exact count above, this makes the indices run 1 to 20 without gaps or
        // repeats, so no separate test for duplicates is needed.
        if (c.index != static_cast<int>(k) + 1)
            row.fail("index", "is " + std::to_string(c.index) + " but the row is the roster's number " +
                                  std::to_string(k + 1) + " (rows are in index order)");
        c.look = readLook(row, file, where);
        if (!names.insert(c.look.name).second) row.fail("name", "\"" + c.look.name + "\" is used twice");
        if (!looks.insert(lookKey(c.look)).second)
            row.failRow("looks exactly like an earlier character (change its colours or outfit)");

        const JsonFields unlock(row.object("unlock"), file, where + ", unlock");
        unlock.onlyThese({"by", "price", "videos"});
        // The words follow the order of RosterCharacter::Unlock, with "start" standing for
        // FromStart.
        c.unlock = static_cast<RosterCharacter::Unlock>(unlock.choice("by", {"start", "coins", "videos"}));
        // Only the number that belongs to the chosen way of unlocking is required and read; the
        // other stays 0.
        if (c.unlock == RosterCharacter::Unlock::Coins) c.price = unlock.integer("price", 1, 1000000);
        if (c.unlock == RosterCharacter::Unlock::Videos) c.videos = unlock.integer("videos", 1, 9);
        // Comparing the two conditions catches both mistakes at once: character 1 with "coins"
        // gives true against false, and character 5 with "start" gives false against true.
        if ((c.index == 1) != (c.unlock == RosterCharacter::Unlock::FromStart))
            unlock.fail("by", c.index == 1 ? "character 1 is the one unlocked from the start"
                                           : "only character 1 is unlocked from the start");
        if (isRewardCandidate(c.index) && c.unlock != RosterCharacter::Unlock::Videos)
            unlock.fail("by", "characters 2, 3, 4 and 6 are the reward popup's and are unlocked by videos");

        c.table.PlayerInitialhealthvalue = row.integer("health", 1, 100000);
        c.table.PlayerInitialpowervalue = row.integer("power", 1, 100000);
        roster.characters.push_back(std::move(c));
    }

    const Json& targets = top.array("targets");
    if (targets.empty()) top.fail("targets", "bonus levels need at least one target");
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const JsonFields row(targets[k], file, "target " + std::to_string(k + 1));
        row.onlyThese({"index", "name"});
        RosterTarget t;
        // Starting at 21 keeps target numbers apart from character numbers, so a level row's
        // single index can mean only one of the two.
        t.index = row.integer("index", kRosterSize + 1, 999);
        t.name = row.text("name");
        // isTarget searches the targets read so far, so this has to run before the new one is
        // added.
        if (roster.isTarget(t.index)) row.fail("index", std::to_string(t.index) + " is used twice");
        roster.targets.push_back(std::move(t));
    }
    return roster;
}

}  // namespace kd::content
