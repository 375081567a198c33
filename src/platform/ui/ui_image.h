// A sprite (or flat colour) filling its layout rectangle: simple, nine-slice or filled for progress bars.
#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace pim {

// Reference units per world unit of artwork: the 19.2-unit-high view spans 1920 reference units, so art drawn
// for the world keeps its proportions on the canvas.
inline constexpr float kUIUnitsPerWorldUnit = 100;

// Named apart from the artwork's pixel Image: this one is the UI component that shows a sprite.
class UIImage : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  const Sprite* sprite = nullptr;  // null draws flat colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;   // 0..1 of the rect, from the left or the bottom (or the far side with fillFromEnd)
  bool fillFromEnd = false;
  bool preserveAspect = false;
  // Nine-slice borders keep the sprite's own proportions (sprite pixels to reference units through the
  // sprite's world size); this multiplies them, so one sprite can serve rounder and squarer panels.
  float borderScale = 1;

  // Sets the rect to the sprite's size in reference units (world size times kUIUnitsPerWorldUnit).
  void SetNativeSize();

  void Draw(UIDrawContext& ctx) override;

 private:
  void DrawSliced(UIDrawContext& ctx, RectF r, Color c) const;
};

// Draws one axis-aligned local rect with a texture region through the context's transform.
void DrawLocalQuad(UIDrawContext& ctx, TextureId texture, RectF local, RectF uv, Color color);

}  // namespace pim
