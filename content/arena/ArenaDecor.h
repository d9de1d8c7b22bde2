#pragma once
// The surroundings of each arena: lights, floor and ring, decoration and stands, with the parts and
// decoration groups their looks name (listed in Arena.cpp).
namespace kd::content {

class ArenaKit;

void buildCourtyard(ArenaKit& kit);  // Theme1: a dojo courtyard with cherry trees
void buildRooftop(ArenaKit& kit);    // Theme2: a city rooftop with billboards
void buildBeach(ArenaKit& kit);      // Theme3: a beach ring with palms
void buildTemple(ArenaKit& kit);     // Theme4: a snowy mountain temple
void buildStadium(ArenaKit& kit);    // Theme5: a neon stadium

}  // namespace kd::content
