// Taller screens see more of the world; wider ones scale the UI by height and stretch decorations.
#include "puzzle/camera_scaler.h"

#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace pim {
namespace {

// Compares the screen's height-to-width ratio with fixed limits and adjusts the scene to match.
// Above 1.8 the view grows and objects are rescaled and moved apart; at 1.7 or below chosen
// objects are widened; in between nothing changes. Fit works from the current values, so a second
// call on a tall or wide screen would add to the first.
constexpr float kDesignRatio = 1.7777778f;
constexpr float kDesignHalfHeight = 9.6f;

void MoveY(const std::vector<GameObject*>& objects, float dy) {
  for (GameObject* o : objects) {
    Vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({p.x, p.y + dy, p.z});
  }
}

}  // namespace

void CameraScaler::Awake() { Fit(Screen::width(), Screen::height()); }

void CameraScaler::Fit(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return;
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const float size0 = camera->orthographicSize;
  auto matchAll = [this](float weight) {
    for (CanvasScaler* s : m_Canvas) s->matchWidthOrHeight = weight;
  };

  if (ratio > 1.8f) {
    // A ratio of 2 gives c = 1.125: an orthographic size of 9.6 becomes 10.8, and extra below is
    // 1.2.
    const float c = ratio / kDesignRatio;
    const bool veryTall = ratio >= 2.05f;
    matchAll(0);
    if (m_Is3D) {
      // Equals (c + 1) / 2 × 60, half the growth of c: 1.125 gives 63.75 degrees.
      camera->fieldOfView = (c + (c - 1) * -0.5f) * 60.0f;
    } else {
      camera->orthographicSize = c * size0;
    }
    const float extra = camera->orthographicSize - kDesignHalfHeight;
    if (veryTall) {
      transform().SetLocalPosition(transform().localPosition() + Vec3{0, 1, 0});
      MoveY(m_TopBar, -100);
    }
    for (GameObject* o : m_ScaleObjects) o->transform().SetLocalScale(o->transform().localScale() * c);
    MoveY(m_UpObjects, veryTall ? extra - 1 : extra);
    MoveY(m_DownObjects, -extra);
    if (veryTall) {
      for (RectTransform* r : m_DownScrolls) {
        r->sizeDelta.y -= 100;
        r->anchoredPosition.y -= 100;
      }
    }
  } else if (ratio <= 1.7f) {
    matchAll(1);
    for (GameObject* o : m_ScaleXObjects) {
      Vec3 s = o->transform().localScale();
      // At ratio 1.6 the x scale grows by about 1.11; y and z stay.
      o->transform().SetLocalScale({s.x * kDesignRatio / ratio, s.y, s.z});
    }
  }
}

}  // namespace pim
