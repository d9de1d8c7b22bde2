#pragma once
// A screen that takes the reward of a video it asked for in its own way (the match interface picks
// the reward by what it asked for). The ad manager hands the reward over through this, so it need
// not know the screen; every other screen takes it through its "WatchVideoSuccess" operation.
class RewardTaker {
public:
    virtual void Takerequestedreward() = 0;

protected:
    ~RewardTaker() = default;
};
