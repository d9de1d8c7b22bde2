#pragma once
// Picks the moments of each match that a photographer wants (the shots tool's key frames) out of
// the frames as they are played: for each kind of kick by each side, the first time it comes in a
// match, its wind-up, its impact and the reaction after it; the finishing blow, the knock-out on
// the mat, the victory and the result card. Like the match watcher it only looks.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace kd {
class Engine;
}  // namespace kd
class Basescript;
class Gamemanager;

namespace kd::drivers {

class MatchMoments {
public:
    explicit MatchMoments(Engine& engine) : engine_(engine) {}

    // After each frame (counted by the caller): the names of the moments this frame shows, such as
    // "you-high-impact", "rival-low-before", "knockout" or "result"; usually none.
    std::vector<std::string> afterFrame(int frame);

private:
    struct Side {
        int health = 0;
        int kick = -1;               // the kind under way: 0 low, 1 middle, 2 high; -1 none
        bool seen[3] = {};           // kinds already photographed in this match
        bool photographing = false;  // this kick is one of them
    };
    void watchSide(Side& side, Basescript& fighter, Basescript& target, Side& targetSide, const char* who,
                   int frame);
    void later(int frame, std::string name);

    Engine& engine_;
    Ref<Gamemanager> match_;
    Side player_, opponent_;
    bool decided_ = false;
    bool resultSeen_ = false;
    struct Due {
        int frame;
        std::string name;
    };
    std::vector<Due> due_;
};

}  // namespace kd::drivers
