// Text drawing: layout at the nearest baked size, then outline, shadow and face passes.
#include "platform/ui/label.h"

#include <algorithm>

#include "platform/ui/ui_image.h"

namespace pim {

void Label::SetText(std::string_view text) {
  if (text == m_Text) return;
  m_Text.assign(text);
  m_Dirty = true;
}

void Label::Relayout(UIFont& f, int sizeIndex) const {
  if (!m_Dirty && m_LaidIndex == sizeIndex && m_LaidFont == &f && m_LaidAlign == align) return;
  m_Quads.clear();
  m_Block = f.Layout(m_Text, sizeIndex, align, m_Quads);
  m_LaidIndex = sizeIndex;
  m_LaidSize = f.BakedSize(sizeIndex);
  m_LaidFont = &f;
  m_LaidAlign = align;
  m_Dirty = false;
}

Vec2 Label::PreferredSize(float pixelsPerUnit) const {
  UIFont* f = font ? font : UIFont::Default();
  if (!f || f->SizeCount() == 0) return {};
  Relayout(*f, f->NearestSize(fontSize * pixelsPerUnit));
  float k = fontSize / m_LaidSize;
  return m_Block * k;
}

void Label::DrawPass(UIDrawContext& ctx, TextureId tex, Vec2 origin, float k, Vec2 offset, Color c) const {
  for (const GlyphQuad& g : m_Quads) {
    RectF r{origin.x + g.pos.x * k + offset.x, origin.y - (g.pos.y + g.pos.h) * k + offset.y, g.pos.w * k, g.pos.h * k};
    DrawLocalQuad(ctx, tex, r, g.uv, c);
  }
}

void Label::Draw(UIDrawContext& ctx) {
  UIFont* f = font ? font : UIFont::Default();
  if (!f || f->SizeCount() == 0 || m_Text.empty()) return;
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  float size = fontSize;
  int index = f->NearestSize(size * ctx.pixelsPerUnit);
  Relayout(*f, index);
  float k = size / m_LaidSize;  // local units per baked pixel
  Vec2 block = m_Block * k;
  if (shrinkToFit && block.x > 0 && block.y > 0) {
    float fit = std::min({1.0f, ctx.rect.w / block.x, ctx.rect.h / block.y});
    if (fit < 1) {
      size *= fit;
      int smaller = f->NearestSize(size * ctx.pixelsPerUnit);
      Relayout(*f, smaller);
      k = size / m_LaidSize;
      block = m_Block * k;
    }
  }
  const RectF& r = ctx.rect;
  float x = align == TextAlign::Left ? r.x : align == TextAlign::Right ? r.x + r.w - block.x : r.x + (r.w - block.x) * 0.5f;
  float top = valign == VAlign::Top ? r.y + r.h : valign == VAlign::Bottom ? r.y + block.y : r.y + (r.h + block.y) * 0.5f;
  Vec2 origin{x, top};
  TextureId tex = f->Texture(m_LaidIndex);
  float a = c.a;
  if (shadow) DrawPass(ctx, tex, origin, k, shadowOffset, shadowColor.WithAlpha(shadowColor.a * a));
  if (outline) {
    Color oc = outlineColor.WithAlpha(outlineColor.a * a);
    const float d = outlineWidth, e = outlineWidth * 0.7071f;
    const Vec2 ring[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const Vec2& o : ring) DrawPass(ctx, tex, origin, k, o, oc);
  }
  DrawPass(ctx, tex, origin, k, {}, c);
}

}  // namespace pim
