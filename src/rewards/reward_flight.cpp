// Coins out of the pool and the one-second reward effect.
#include "rewards/reward_flight.h"

#include "infra/simple_pool.h"
#include "infra/yielders.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/io/log.h"
#include "platform/ui/rect_transform.h"

namespace pim {
namespace {

Coroutine HideAfter(GameObject* effect, float seconds) {
  Weak<GameObject> target = effect;
  co_await Yielders::Get(seconds);
  if (GameObject* e = target.Get()) e->SetActive(false);
}

}  // namespace

Flyer* SpawnRewardCoin(const RewardFlight& flight) {
  GameObject* coin = SimplePool::Spawn("Reward", flight.spawnAt);
  Flyer* flyer = coin ? coin->GetComponent<Flyer>() : nullptr;
  if (!flyer) {
    Log::Error("The reward pool gave no coin; its share is paid without a flight");
    if (coin) SimplePool::Despawn(coin);
    return nullptr;
  }
  coin->transform().SetPosition(flight.from);
  return flyer;
}

RewardFlight FlightBetween(const Component& payer, const RectTransform* from, const RectTransform* to, int coins) {
  RewardFlight flight;
  flight.coins = coins;
  flight.spawnAt = payer.transform().position();
  flight.from = from ? WorldPointOf(*from) : flight.spawnAt;
  flight.to = to ? WorldPointOf(*to) : flight.from;
  return flight;
}

void ShowRewardEffect(Component& owner, GameObject* effect, float seconds) {
  if (!effect) return;
  effect->SetActive(true);
  owner.StartCoroutine(HideAfter(effect, seconds));
}

void HideEffect(GameObject* effect) {
  if (effect) effect->SetActive(false);
}

}  // namespace pim
