// Launches a reward's coins from a place on screen to the coin counter, and shows the reward's effect.
#pragma once

#include "platform/base/math.h"
#include "rewards/flyer.h"

namespace pim {

class Component;
class GameObject;
class RectTransform;

// The arguments every reward of the game gives its coins.
struct RewardFlight {
  int coins = 5;
  Vec3 spawnAt;  // where the pool hands the coin out (the paying panel's own position)
  Vec3 from;     // where it starts its burst
  Vec3 to;       // the counter, taken at launch
};

// One coin from the "Reward" pool, handed out at spawnAt and moved to from; none (with an error line) when
// the pool has none to give.
Flyer* SpawnRewardCoin(const RewardFlight& flight);

// Launches every coin of the flight; a copy of onLanding runs once per landed coin. A coin the pool cannot
// give is paid at once instead, so a reward is never lost. Returns the coins that fly.
template <class OnLanding>
int LaunchRewardCoins(const RewardFlight& flight, const OnLanding& onLanding) {
  int launched = 0;
  for (int i = 0; i < flight.coins; ++i) {
    Flyer* coin = SpawnRewardCoin(flight);
    if (!coin) {
      onLanding();
      continue;
    }
    coin->FlyToTargetEXP(flight.to, FlyerCallback(onLanding), true, -1, 0.5f, Flyer::kRange, Flyer::kFlyTime1);
    ++launched;
  }
  return launched;
}

// A flight from one UI rect to another, for the panels.
RewardFlight FlightBetween(const Component& payer, const RectTransform* from, const RectTransform* to, int coins);

// Shows the effect for a second; the panel that shows it hides it too when it closes first (HideEffect).
void ShowRewardEffect(GameObject* effect, float seconds = 1);
void HideEffect(GameObject* effect);

}  // namespace pim
