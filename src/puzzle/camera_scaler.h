// Fits the camera, the UI scalers and chosen decorations to the screen's shape, once, when created.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace pim {

class CanvasScaler;
class GameObject;
class RectTransform;

class CameraScaler : public Component {
 public:
  std::vector<CanvasScaler*> m_Canvas;
  std::vector<GameObject*> m_TopBar;
  std::vector<GameObject*> m_ScaleObjects;
  std::vector<GameObject*> m_UpObjects;
  std::vector<GameObject*> m_DownObjects;
  std::vector<RectTransform*> m_DownScrolls;
  std::vector<GameObject*> m_ScaleXObjects;
  bool m_Is3D = false;

  void Awake() override;
  // The fitting itself, for the screen at hand.
  void Fit(int screenWidth, int screenHeight);
};

}  // namespace pim
