#pragma once
// The ad manager while the game has no ad provider: it lives for the whole run like the real one,
// and never has a video ready, so every request for one brings nothing (as when no video has
// loaded) and the screens carry on without a reward. The start scene brings the real manager; this
// one is made only where none exists yet.
#include "game/services/AdManager.h"

namespace kd::content {

class StandinAdManager : public ComponentOf<StandinAdManager, AdManager> {
public:
    int requests = 0;  // videos asked for, none shown

    void ShowRewarded() override { ++requests; }
    void Callminiad() override {}
    void Hideminiad() override {}
    void Callnextscene() override;
    void RateUS() override {}
};

// Makes the stand-in (surviving every scene change) unless an ad manager is registered.
void ensureAdManager(Engine& engine);

}  // namespace kd::content
