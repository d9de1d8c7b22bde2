#pragma once
// The panels that live on with the ad manager: the mini ad shown beside the level-complete screen
// (three promoted apps, one at a time) and the rate-us popup. Built under the manager's object, on
// a canvas of their own above the match interface.
class AdManager;

namespace kd::content::start {

class Builder;

void buildAdPanels(Builder& b, AdManager& ads);

}  // namespace kd::content::start
