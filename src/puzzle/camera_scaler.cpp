// The camera sees as many world units as the canvas has hundreds of units.
#include "puzzle/camera_scaler.h"

#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_image.h"

namespace pim {

void CameraScaler::Awake() { Fit(Screen::width(), Screen::height()); }

void CameraScaler::Fit(int screenWidth, int screenHeight) {
  Camera* camera = GetComponent<Camera>();
  if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
  const float scale = m_Canvas ? m_Canvas->ScaleFactor(screenWidth, screenHeight)
                               : CanvasScaler::FitScale(screenWidth, screenHeight, {1080, 1920}, true);
  const float canvasHeight = static_cast<float>(screenHeight) / scale;
  camera->orthographicSize = canvasHeight / (2 * kUIUnitsPerWorldUnit);
}

}  // namespace pim
