// A program that links the game library and nothing else. It is never run: its link line shows
// which libraries the game brings along (the check game_link_line).
#include "engine/core/Engine.h"
#include "game/progression/Database.h"

int main() {
    kd::Engine engine;
    return Database::Totalcoins() == 0 ? 0 : 1;
}
