#pragma once
// The level table: for each level, who the opponent is, how much health it has, how skilled it is
// and what the level pays. Row k (counted from 0) describes level k + 1.
//
// The designers write rows for the first levels and a rule for the rest: past the last written
// row, a run of written rows repeats cycle after cycle with the health and the reward raised by a
// percentage of the written value per cycle. So every level number has a row, however far the
// player gets.
#include <vector>

struct Levelinfo {
    enum class AIlevel { Easy = 0, Medium = 1, Difficult = 2 };

    int Characterindexvalue = 1;  // template "Commonplayer" + this number
    int AIplayerhealth = 100;
    int Levelrewardvalue = 0;
    AIlevel CurrentAIplayerLevel = AIlevel::Easy;
};

// How rows continue past the written ones.
struct Levelcycle {
    int Firstrepeatedlevel = 1;  // the run of written rows that repeats, level numbers, both included
    int Lastrepeatedlevel = 1;
    int Healthpercentpercycle = 0;  // added to the written health per cycle, in percent of it
    int Rewardpercentpercycle = 0;
};

class Leveldata {
public:
    std::vector<Levelinfo> Alllevesinfos;
    Levelcycle Continuation;

    // Row k (from 0) for any k >= 0: a written row, or one made by the rule. An empty table or a
    // negative k has no row: the game's data never asks for one (checked when the game starts).
    Levelinfo Row(int k) const;
};
