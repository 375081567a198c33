// The coin's flight as one timed sequence on the coin itself, so closing the panel that paid never stops it.
#include "rewards/flyer.h"

#include <cmath>

#include "infra/simple_pool.h"
#include "infra/yielders.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace pim {
namespace {

std::vector<Flyer*>& OutList() {
  static std::vector<Flyer*> list = [] {
    std::vector<Flyer*> l;
    l.reserve(64);
    return l;
  }();
  return list;
}

}  // namespace

const std::vector<Flyer*>& Flyer::Out() { return OutList(); }

void Flyer::OnEnable() {
  if (m_Out) return;
  auto& list = OutList();
  m_OutIndex = list.size();
  list.push_back(this);
  m_Out = true;
}

void Flyer::OnDisable() {
  if (m_Out) {
    auto& list = OutList();
    Flyer* last = list.back();
    list[m_OutIndex] = last;
    last->m_OutIndex = m_OutIndex;
    list.pop_back();
    m_Out = false;
  }
  // A coin switched off mid-air (its pool released with the scene) never lands; what it carried shows.
  Land();
}

void Flyer::Carry(int coins) {
  s_Carried += coins - m_Carries;
  m_Carries = coins;
}

void Flyer::Land() {
  if (m_Flying) --s_InFlight;
  m_Flying = false;
  s_Carried -= m_Carries;
  m_Carries = 0;
}

void Flyer::FlyToTargetEXP(Vec3 target, FlyerCallback callback, bool rotate, int /*side*/, float /*scaleTo*/,
                           float range, float flyTime1) {
  if (!m_Flying) ++s_InFlight;
  m_Flying = true;
  StartCoroutine(Fly(target, std::move(callback), rotate, range, flyTime1));
}

Coroutine Flyer::Fly(Vec3 target, FlyerCallback callback, bool rotate, float range, float flyTime1) {
  GameObject* coin = &gameObject();
  const float a = Random::Range(-range, range), b = Random::Range(-range, range);
  const float burst = flyTime1 > 0 ? std::sqrt(a * a + b * b) / flyTime1 : 0.0f;
  Tweens::Move(coin, transform().position() + Vec3{a, b, 0}, burst).SetEase(Ease::InOutQuad);
  // Every burst has its own length: a cached wait per length would grow the cache with every coin.
  co_await WaitForSeconds{burst};
  co_await Yielders::Get(kHangSeconds);
  if (rotate) {
    const Vec3 euler = transform().localEulerAngles();
    Tweens::Rotate(coin, euler + Vec3{0, 0, 360}, kSpinSeconds).SetEase(Ease::Linear);
  }
  Tweens::Move(coin, target, kDiveSeconds).SetEase(Ease::InQuad);
  co_await Yielders::Get(kDiveSeconds);
  // The spin may still run; the coin goes back to its pool as it lands, settled for its next flight.
  Tweens::Kill(coin);
  transform().SetLocalEulerAngles({});
  transform().SetPosition(target);
  Land();
  SimplePool::Despawn(coin);
  if (callback) callback();
  co_await Yielders::EndOfFrame();
}

Vec3 WorldPointOf(const RectTransform& rect) {
  Vec2 corners[4];
  rect.GetWorldCorners(corners);
  const Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(centre) : Vec3{centre.x, centre.y, 0};
}

}  // namespace pim
