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
  int coins = 5;   // coins that fly
  int amount = 0;  // the stored grant they show, shared out among them
  Vec3 spawnAt;    // where the pool hands the coin out (the paying panel's own position)
  Vec3 from;       // where it starts its burst
  Vec3 to;         // the counter, taken at launch
};

// One coin from the "Reward" pool, handed out at spawnAt and moved to from; none (with an error line) when
// the pool has none to give.
Flyer* SpawnRewardCoin(const RewardFlight& flight);

// Coin i's share of the flight's amount: equal shares, the remainder with the first coins.
int ShareOfCoin(const RewardFlight& flight, int i);
// Sends a spawned coin on its way carrying its share; onLanding runs as it lands.
void LaunchRewardCoin(Flyer& coin, const RewardFlight& flight, int i, FlyerCallback onLanding = {});

// The picture of a grant already stored: every coin of the flight flies to the counter carrying its share,
// so the counter rises as they land. Launch it in the frame the grant was stored in, and the counter never
// shows the new balance before the coins bring it. A coin the pool cannot give shows its share at once.
// Returns the coins that fly.
int LaunchRewardCoins(const RewardFlight& flight);

// A flight from one UI rect to another, for the panels.
RewardFlight FlightBetween(const Component& payer, const RectTransform* from, const RectTransform* to, int coins,
                           int amount);

// Shows the effect for a second; the panel that shows it hides it too when it closes first (HideEffect).
void ShowRewardEffect(GameObject* effect, float seconds = 1);
void HideEffect(GameObject* effect);

}  // namespace pim
