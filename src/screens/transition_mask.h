// The screen-change mask: a cover over everything with a triangular window whose size is the shape object's
// scale (30 shows the whole screen, 0 none of it) and which turns with the shape's rotation.
#pragma once

#include "platform/base/math.h"
#include "platform/ui/ui_element.h"

namespace pim {

class GameObject;

// Sits on a rect stretched over the whole canvas; the screen flow tweens the shape, a child of that rect.
class TransitionMask : public UIElement {
 public:
  GameObject* m_Shape = nullptr;
  Color color{0.11f, 0.125f, 0.26f, 1};
  Color edge{1, 0.84f, 0.4f, 1};
  float radiusPerScale = 100;  // the window's corner distance from the centre, in canvas units, at scale 1
  float rimWidth = 14;         // the bright edge of the window, in canvas units
  // The shape's scale when no change runs. On a rect too long for radiusPerScale, the window grows faster,
  // so that at this scale it leaves nothing covered on any screen shape.
  float openScale = 30;

  // True when the window leaves nothing of the rect covered.
  bool FullyOpen() const;
  void Draw(UIDrawContext& ctx) override;

 private:
  float HalfDiagonal() const;
  float Radius() const;
};

}  // namespace pim
