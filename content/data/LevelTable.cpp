/*
 * Reads levels.json into a Leveldata: the written rows first, then the rule for the levels after
 * them. Each row is checked against its place in the list and against the roster, which must
 * therefore be complete before this is called. The rule is checked against the number of rows, so
 * it is read last.
 */
#include "content/data/LevelTable.h"

#include "content/data/JsonFields.h"

namespace kd::content {

Leveldata parseLevels(const std::string& text, const std::string& file, const Roster& roster) {
    const Json doc = parseJsonFile(text, file);
    const JsonFields top(doc, file, "top level");
    top.onlyThese({"rows", "continuation"});
    Leveldata table;

    const Json& rows = top.array("rows");
    if (static_cast<int>(rows.size()) < kWrittenLevelsAtLeast)
        top.fail("rows", "the table writes out levels 1 to " + std::to_string(kWrittenLevelsAtLeast) +
                             " at least, not " + std::to_string(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int level = static_cast<int>(k) + 1;
        const JsonFields row(rows[k], file, "row " + std::to_string(level));
        row.onlyThese(
            {"level", "Characterindexvalue", "AIplayerhealth", "Levelrewardvalue", "CurrentAIplayerLevel"});
        // The upper bound is wide on purpose: a wrong level number then gets the message about row
        // order below rather than one about its range.
        if (row.integer("level", 1, 1 << 30) != level)
            row.fail("level",
                     "the rows are levels 1, 2, 3 ... in order; this row is level " + std::to_string(level));
        Levelinfo info;
        info.Characterindexvalue = row.integer("Characterindexvalue", 1, 999);
        const bool bonus = level % kBonusEvery == 0;
        const bool target = roster.isTarget(info.Characterindexvalue);
        // An index must be known as one kind or the other before the bonus rule is applied, so an
        // unknown number is reported as such.
        if (!target && !roster.character(info.Characterindexvalue))
            row.fail("Characterindexvalue", std::to_string(info.Characterindexvalue) +
                                                " is neither a roster character nor a bonus target");
        // This check and the next tie the kind of opponent to the level number: level 10 must name
        // a target, and level 11 must name a roster character.
        if (bonus && !target)
            row.fail("Characterindexvalue",
                     "level " + std::to_string(level) + " is a bonus level: it names a target");
        if (!bonus && target)
            row.fail("Characterindexvalue", "only every fifth level is a bonus level with a target");
        info.AIplayerhealth = row.integer("AIplayerhealth", 1, 1000000);
        // A level may pay nothing, while its opponent needs at least 1 health.
        info.Levelrewardvalue = row.integer("Levelrewardvalue", 0, 1000000);
        // The position is cast to AIlevel, so the three words must keep the order of its
        // enumerators.
        info.CurrentAIplayerLevel = static_cast<Levelinfo::AIlevel>(
            row.choice("CurrentAIplayerLevel", {"Easy", "Medium", "Difficult"}));
        table.Alllevesinfos.push_back(info);
    }

    const int written = static_cast<int>(rows.size());
    const JsonFields rule(top.object("continuation"), file, "continuation");
    rule.onlyThese(
        {"Firstrepeatedlevel", "Lastrepeatedlevel", "Healthpercentpercycle", "Rewardpercentpercycle"});
    Levelcycle& c = table.Continuation;
    c.Firstrepeatedlevel = rule.integer("Firstrepeatedlevel", 1, written);
    // The lower bound is the value just read, so the run holds at least one level.
    c.Lastrepeatedlevel = rule.integer("Lastrepeatedlevel", c.Firstrepeatedlevel, written);
    if (c.Lastrepeatedlevel != written)
        rule.fail("Lastrepeatedlevel",
                  "the repeated run ends at the last row, level " + std::to_string(written));
    // The bonus levels keep their places: the run starts just after a bonus level and spans whole
    // groups of five, so the first made row follows on from the last written one.
    const int span = c.Lastrepeatedlevel - c.Firstrepeatedlevel + 1;
    // With 60 rows, a run from 41 spans 20 levels and starts after level 40, so it passes. A run
    // from 43 spans 18 and fails. One from 56 spans 5, the shortest allowed.
    if (span % kBonusEvery != 0 || (c.Firstrepeatedlevel - 1) % kBonusEvery != 0)
        rule.fail("Firstrepeatedlevel", "the repeated run starts at a level 1 more than a multiple of " +
                                            std::to_string(kBonusEvery) + " and spans whole groups of " +
                                            std::to_string(kBonusEvery));
    // Zero is allowed for both percentages.
    c.Healthpercentpercycle = rule.integer("Healthpercentpercycle", 0, 1000);
    c.Rewardpercentpercycle = rule.integer("Rewardpercentpercycle", 0, 1000);
    return table;
}

}  // namespace kd::content
