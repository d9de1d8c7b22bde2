#pragma once
// The per-character table: each roster character's own starting health and kick power. Record k
// (counted from 0) belongs to character k + 1. The player's fighter fights with the stored,
// upgraded values instead; the table says what the character is like.
#include <vector>

struct PlayerInfo {
    int PlayerInitialhealthvalue = 100;
    int PlayerInitialpowervalue = 35;
};

class PlayerData {
public:
    std::vector<PlayerInfo> Allplayersinfo;
};
