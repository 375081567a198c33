// Text drawing: layout at the nearest baked size, then outline, shadow and face passes.
#include "platform/ui/label.h"

#include <algorithm>

#include "platform/ui/ui_image.h"

namespace pim {

// Lays text out as glyph quads in baked pixels, caches them, and draws them scaled to local units.
// Draw and PreferredSize share that cache through Relayout, so the scale k must be taken from
// m_LaidSize after each call to it. Passes go back to front: shadow, outline, face.
void Label::SetText(std::string_view text) {
  if (text == m_Text) return;
  m_Text.assign(text);
  m_Dirty = true;
}

void Label::Relayout(UIFont& f, int sizeIndex) const {
  // Text, baked size, font and alignment make up the cache key; colour, outline and shadow changes
  // reuse the quads.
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
  // At fontSize 48 and 1.5 pixels per unit the wanted size is 72; if the nearest baked size is 64,
  // k is 48 / 64 = 0.75.
  float k = fontSize / m_LaidSize;
  return m_Block * k;
}

void Label::DrawPass(UIDrawContext& ctx, TextureId tex, Vec2 origin, float k, Vec2 offset, Color c) const {
  for (const GlyphQuad& g : m_Quads) {
    // Glyph y grows downward and local y upward, so y1, the glyph's lower edge, becomes the bottom
    // of the rect.
    RectF r{origin.x + g.x0 * k + offset.x, origin.y - g.y1 * k + offset.y, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
    DrawLocalQuad(ctx, tex, r, RectF{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, c);
  }
}

void Label::DrawRing(UIDrawContext& ctx, TextureId tex, Vec2 origin, float k, float d, Color c) const {
  // About 1 / sqrt(2), which puts the diagonal copies at distance d from the centre like the
  // straight ones.
  const float e = d * 0.7071f;
  const Vec2 ring[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
  for (const Vec2& o : ring) DrawPass(ctx, tex, origin, k, o, c);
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
    // A 400 by 50 block in a 200 by 50 rect gives 0.5. The smaller size may select another baked
    // size, so quads, k and block are all worked out again.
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
  // The upper edge of the block: for a rect from -50 to 50 and a block 40 high, Middle gives -50 +
  // 70 = 20.
  float top = valign == VAlign::Top ? r.y + r.h : valign == VAlign::Bottom ? r.y + block.y : r.y + (r.h + block.y) * 0.5f;
  // Glyph lines are aligned on x = 0; move that line to the block's edge or middle.
  Vec2 origin{x + (align == TextAlign::Center ? block.x * 0.5f : align == TextAlign::Right ? block.x : 0), top};
  TextureId tex = f->Texture(m_LaidIndex);
  TextureId grown = f->OutlineTexture(m_LaidIndex);
  float a = c.a;
  if (shadow) {
    Color sc = shadowColor.WithAlpha(shadowColor.a * a);
    // With an outline the shadow uses the grown glyphs, if baked, so it matches the outlined
    // shape.
    DrawPass(ctx, grown != kNoTexture && outline ? grown : tex, origin, k, shadowOffset, sc);
  }
  if (outline) {
    Color oc = outlineColor.WithAlpha(outlineColor.a * a);
    if (grown != kNoTexture) {
      // The baked outline covers its radius; a wider outline rings it out to the width asked for.
      DrawPass(ctx, grown, origin, k, {}, oc);
      // A width of 5 with a baked radius of 4 pixels at k 0.5 leaves 5 - 2 = 3 to ring; a
      // remainder of 1 or less is not drawn.
      float rest = outlineWidth - f->OutlineRadius() * k;
      if (rest > 1) DrawRing(ctx, grown, origin, k, rest, oc);
    } else {
      DrawRing(ctx, tex, origin, k, outlineWidth, oc);
    }
  }
  DrawPass(ctx, tex, origin, k, {}, c);
}

}  // namespace pim
