// A line (or a few lines) of text in its layout rectangle, with optional outline and shadow.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_font.h"

namespace pim {

class Label : public Graphic {
 public:
  enum class VAlign { Top, Middle, Bottom };

  Label() { raycastTarget = false; }

  const std::string& text() const { return m_Text; }
  void SetText(std::string_view text);

  UIFont* font = nullptr;      // null uses UIFont::Default()
  float fontSize = 48;         // reference units from line top to line bottom
  TextAlign align = TextAlign::Center;
  VAlign valign = VAlign::Middle;
  bool shrinkToFit = false;    // scales down (never up) when the text is wider or taller than the rect
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 3;      // reference units
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.45f};
  Vec2 shadowOffset{3, -4};    // reference units, y up

  void Draw(UIDrawContext& ctx) override;

  // Size of the text at fontSize in reference units, laid out at the baked size nearest `pixelsPerUnit`.
  Vec2 PreferredSize(float pixelsPerUnit = 1) const;
  // The baked size chosen at the last draw, for checking crispness.
  float lastBakedSize() const { return m_LaidSize; }

 private:
  void Relayout(UIFont& f, int sizeIndex) const;
  void DrawPass(UIDrawContext& ctx, TextureId tex, Vec2 origin, float k, Vec2 offset, Color c) const;
  void DrawRing(UIDrawContext& ctx, TextureId tex, Vec2 origin, float k, float radius, Color c) const;

  std::string m_Text;
  mutable std::vector<GlyphQuad> m_Quads;
  mutable Vec2 m_Block;
  mutable int m_LaidIndex = -1;
  mutable float m_LaidSize = 0;
  mutable const UIFont* m_LaidFont = nullptr;
  mutable TextAlign m_LaidAlign = TextAlign::Center;
  mutable bool m_Dirty = true;
};

}  // namespace pim
