// The decorations' motion, one step per frame.
#include "rewards/decorations.h"

#include <cmath>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/flow/time.h"
#include "screens/ui_manager.h"

namespace pim {

void Atom::Start() {
  m_Origin = transform().position().x;
  RandomSpeed();
}

void Atom::RandomSpeed() {
  m_RotateSpeed = Random::Range(5.0f, 15.0f);
  m_SpeedUp = Random::Range(0.25f, 0.5f);
  if (Random::Range(0, 2) == 0) m_RotateSpeed = -m_RotateSpeed;
}

void Atom::Update() {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  Vec3 euler = t.localEulerAngles();
  euler.z = std::fmod(euler.z + m_RotateSpeed * dt, 360.0f);
  t.SetLocalEulerAngles(euler);
  t.SetPosition(t.position() + Vec3{0, m_SpeedUp * dt, 0});
  if (t.position().y > kTop) {
    RandomSpeed();
    t.SetPosition({Random::Range(m_Origin - 0.25f, m_Origin + 0.25f), kRestartY, kRestartZ});
  }
}

void Backdrop::Update() {
  const UIManager* ui = UIManager::Instance();
  const bool hide = ui && ui->screen() == ScreenState::Ingame;
  if (hide == m_Hidden) return;
  m_Hidden = hide;
  for (Transform* child : transform().children()) child->gameObject().SetActive(!hide);
}

void SellRotate::Update() {
  Transform& t = transform();
  Vec3 euler = t.localEulerAngles();
  euler.z = std::fmod(euler.z + kDegreesPerSecond * Time::deltaTime(), 360.0f);
  t.SetLocalEulerAngles(euler);
}

}  // namespace pim
