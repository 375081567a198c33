// Draws one sprite at its object's transform: the world's tiles, cells, pieces and decorations.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class DrawList;
struct CameraView;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(const Sprite* s, Color c = Color::White());
  ~SpriteRenderer() override;

  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Among sprites at the same depth, a higher order draws later (on top); creation order breaks ties.
  int sortingOrder = 0;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Appends the sprite's quad in pixels; nothing when there is no sprite or it sits behind the eye.
  void AppendTo(DrawList& list, const CameraView& view) const;
  std::uint64_t creationOrder() const { return m_Creation; }

  // Every renderer that is active and enabled, in the order they were switched on.
  static const std::vector<SpriteRenderer*>& Visible();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();

  std::uint64_t m_Creation;
  std::vector<SpriteRenderer*>* m_List = nullptr;  // the visible list it is in, if any
  std::size_t m_ListIndex = 0;  // where it sits in that list, so leaving it costs nothing
};

}  // namespace pim
