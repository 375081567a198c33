// Gathering and bursting the stars.
#include "rewards/start_burst.h"

#include <cmath>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "rewards/ui_panel_result.h"
#include "sound/sound_manager.h"

namespace pim {

// Puts the stars at one point, then throws each outward from where it stands, so without
// PrepareToBurst first BurstStars would start them from their last places. RunText moves no star:
// it looks up through the parents and hands over to the nearest result panel.
void StartBurst::PrepareToBurst() {
  const Vec3 centre = transform().position();
  for (GameObject* star : m_Stars)
    if (star) star->transform().SetPosition(centre);
}

void StartBurst::BurstStars() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayStarup();
  const int n = static_cast<int>(m_Stars.size());
  for (int i = 0; i < n; ++i) {
    GameObject* star = m_Stars[static_cast<std::size_t>(i)];
    if (!star) continue;
    Transform& t = star->transform();
    const float s = Random::Range(0.5f, 1.2f);
    t.SetLocalScale(s);
    t.SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
    // With 8 stars, star 2 aims at 90 degrees plus its random spread; an empty slot still keeps
    // its place in the circle.
    const float degrees = static_cast<float>(i) * 360.0f / static_cast<float>(n) + static_cast<float>(Random::Range(-20, 20));
    const float radians = degrees * 3.14159265f / 180.0f;
    // 0 degrees is up and angles grow anticlockwise: 90 gives (-1, 0).
    const Vec3 direction{-std::sin(radians), std::cos(radians), 0};
    const float d = Random::Range(2.0f, 4.0f);
    Tweens::Kill(star);
    // 3 world units take half a second, whatever the canvas scale.
    Tweens::Move(star, t.position() + direction * (d * m_UnitsPerWorldUnit), d / 6).SetEase(Ease::InOutCirc);
  }
}

void StartBurst::RunText() {
  if (!m_CallRunText) return;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (UIPanelResult* panel = t->gameObject().GetComponent<UIPanelResult>()) {
      panel->RunText();
      return;
    }
  }
}

}  // namespace pim
