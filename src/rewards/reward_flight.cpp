// Coins out of the pool and the one-second reward effect.
#include "rewards/reward_flight.h"

#include "infra/simple_pool.h"
#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace pim {

// Turns a stored grant into coins in the air: FlightBetween fixes the points and the amount,
// SpawnRewardCoin takes a coin from the pool, and LaunchRewardCoin gives it its share and starts
// it. LaunchRewardCoins runs those last two for a whole flight. Nothing here changes the balance,
// so the caller stores the grant itself. The effect functions work apart from the coins.
Flyer* SpawnRewardCoin(const RewardFlight& flight) {
  GameObject* coin = SimplePool::Spawn("Reward", flight.spawnAt);
  Flyer* flyer = coin ? coin->GetComponent<Flyer>() : nullptr;
  if (!flyer) {
    Log::Error("The reward pool gave no coin; its share shows without a flight");
    // An object without a Flyer goes back, so a failed spawn leaves nothing out of the pool.
    if (coin) SimplePool::Despawn(coin);
    return nullptr;
  }
  coin->transform().SetPosition(flight.from);
  return flyer;
}

int ShareOfCoin(const RewardFlight& flight, int i) {
  if (flight.coins <= 0 || flight.amount <= 0) return 0;
  // 12 over 5 coins is 2 each with 2 left over, so coins 0 and 1 take 3 and the sum stays 12.
  return flight.amount / flight.coins + (i < flight.amount % flight.coins ? 1 : 0);
}

void LaunchRewardCoin(Flyer& coin, const RewardFlight& flight, int i, FlyerCallback onLanding) {
  // Set before the flight starts, since the share counts from the coin's next flight.
  coin.Carry(ShareOfCoin(flight, i));
  coin.FlyToTargetEXP(flight.to, std::move(onLanding), true, -1, 0.5f, Flyer::kRange, Flyer::kFlyTime1);
}

int LaunchRewardCoins(const RewardFlight& flight) {
  int launched = 0;
  for (int i = 0; i < flight.coins; ++i) {
    if (Flyer* coin = SpawnRewardCoin(flight)) {
      LaunchRewardCoin(*coin, flight, i);
      ++launched;
    }
  }
  return launched;
}

RewardFlight FlightBetween(const Component& payer, const RectTransform* from, const RectTransform* to, int coins,
                           int amount) {
  RewardFlight flight;
  flight.coins = coins;
  flight.amount = amount;
  flight.spawnAt = payer.transform().position();
  flight.from = from ? WorldPointOf(*from) : flight.spawnAt;
  // Without a target the coins land where they started.
  flight.to = to ? WorldPointOf(*to) : flight.from;
  return flight;
}

void ShowRewardEffect(GameObject* effect, float seconds) {
  if (!effect) return;
  effect->SetActive(true);
  // A second reward within the second shows the effect for a whole second again.
  Tweens::Kill(effect);
  // Held weakly, as the effect may be gone before the timer fires.
  Weak<GameObject> target = effect;
  Tweens::Delay(effect, seconds, [target] {
    if (GameObject* e = target.Get()) e->SetActive(false);
  });
}

void HideEffect(GameObject* effect) {
  if (effect) effect->SetActive(false);
}

}  // namespace pim
