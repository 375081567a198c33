// Text drawing: the text looked up, fitted to its rect (shrunk, then broken into lines), laid out at the
// nearest baked size, then outline, shadow and face passes.
#include "platform/ui/label.h"

#include <algorithm>

#include "platform/text/texts.h"
#include "platform/ui/ui_image.h"

namespace pim {

namespace {
// Turns a plain string, a looked-up text or a number into glyph quads that fit the label's rect.
// The setters store the source and Refresh resolves it into m_Text; FitIn then chooses a scale and
// perhaps line breaks, and Relayout fills the quads that Draw paints. Measuring and drawing share
// one set of quads, so each asks Relayout for the layout it needs. A new text raises m_Revision,
// which outdates the stored fit, and sets m_Dirty, which outdates the quads.
std::uint64_t s_DrawSerial = 0;  // main thread only, like all drawing
}  // namespace

std::uint64_t Label::DrawSerial() { return s_DrawSerial; }

void Label::SetText(std::string_view text) {
  // The lookup source is dropped even when the text turns out equal, or a later language change
  // would replace this plain text.
  m_Local = {};
  m_NumberKind = Number::None;
  if (text == m_Text) return;
  m_Text.assign(text);
  ++m_Revision;
  m_Dirty = true;
}

void Label::SetText(LocalText text) {
  if (m_NumberKind == Number::None && text == m_Local && m_Generation == Texts::Generation()) return;
  m_NumberKind = Number::None;
  m_Local = std::move(text);
  // Marks the text as out of date, so Refresh looks it up now instead of taking the old one for
  // current.
  m_Generation = ~0ull;
  Refresh();
}

// An unchanged number returns before any formatting, so it can be set again each frame at little
// cost.
void Label::SetNumber(long long value) {
  if (m_NumberKind == Number::Integer && value == m_Number && m_Generation == Texts::Generation()) return;
  m_Local = {};
  m_NumberKind = Number::Integer;
  m_Number = value;
  m_Generation = ~0ull;
  Refresh();
}

void Label::SetPercent(double value, int decimals) {
  if (m_NumberKind == Number::Percent && value == m_Percent && decimals == m_Decimals && m_Generation == Texts::Generation()) return;
  m_Local = {};
  m_NumberKind = Number::Percent;
  m_Percent = value;
  m_Decimals = decimals;
  m_Generation = ~0ull;
  Refresh();
}

const std::string& Label::text() const {
  Refresh();
  return m_Text;
}

// A looked-up text follows the language: looked up again once the texts have changed.
void Label::Refresh() const {
  if ((m_Local.empty() && m_NumberKind == Number::None) || m_Generation == Texts::Generation()) return;
  m_Generation = Texts::Generation();
  std::string text = m_NumberKind == Number::Integer   ? Texts::Numbers().Integer(m_Number)
                     : m_NumberKind == Number::Percent ? Texts::Numbers().Percent(m_Percent, m_Decimals)
                                                       : Texts::Resolve(m_Local);
  // The generation is already noted, so a language change that leaves this text the same keeps its
  // fit and quads.
  if (text == m_Text) return;
  m_Text = std::move(text);
  ++m_Revision;
  m_Dirty = true;
}

// Lays the text out unless the last layout still holds. The text is compared by address, not
// content, so code that changes a string in place must set m_Dirty.
void Label::Relayout(UIFont& f, int sizeIndex, const std::string& text) const {
  if (!m_Dirty && m_LaidIndex == sizeIndex && m_LaidFont == &f && m_LaidVersion == f.version() && m_LaidAlign == align &&
      m_LaidText == &text && m_LaidOutline == outline)
    return;
  m_Quads.clear();
  m_Block = f.Layout(text, sizeIndex, align, m_Quads);
  m_OutlineQuads.clear();
  if (outline) f.LayoutOutline(text, sizeIndex, align, m_OutlineQuads);
  m_LaidOutline = outline;
  m_LaidIndex = sizeIndex;
  m_LaidSize = f.BakedSize(sizeIndex);
  m_LaidFont = &f;
  m_LaidVersion = f.version();
  m_LaidAlign = align;
  m_LaidText = &text;
  m_Dirty = false;
}

Label::Fit Label::FitIn(Vec2 rectSize, float pixelsPerUnit) const {
  Refresh();
  UIFont* f = Font();
  if (!f || f->SizeCount() == 0 || m_Text.empty()) return {};
  const FitFor wanted{rectSize, pixelsPerUnit, fontSize, minFitScale, f, f->version(), m_Revision, shrinkToFit};
  // The same rect, scale, font and text revision give the stored fit, which spares the trial
  // layouts below on most draws.
  if (wanted == m_FitFor) return m_Fit;
  m_FitFor = wanted;
  m_Dirty = true;
  // The block of a text at a share of fontSize, in reference units, laid at the baked size nearest it.
  auto measure = [&](const std::string& text, float scale, int& index) {
    const float size = fontSize * scale;
    // At font size 40 and 2 pixels per unit this asks for 80 pixels. If the nearest baked size is
    // 64, the block is scaled by 40 / 64, so 128 baked pixels become 80 units.
    index = f->NearestSize(size * pixelsPerUnit);
    // Trial strings are short-lived and may reuse an address, so the address check in Relayout
    // cannot be relied on here.
    m_Dirty = true;
    Relayout(*f, index, text);
    return m_Block * (size / m_LaidSize);
  };
  Fit fit;
  int index = 0;
  const Vec2 whole = measure(m_Text, 1, index);
  fit.block = whole;
  if (shrinkToFit && whole.x > 0 && whole.y > 0) {
    // The share at which the text fits without added breaks: a block of 200 by 40 in a rect of 100
    // by 40 gives 0.5.
    const float oneLine = std::min({1.0f, rectSize.x / whole.x, rectSize.y / whole.y});
    if (oneLine >= minFitScale) {
      fit.scale = oneLine;
    } else {
      // Broken into lines, at the largest size that fits: first down to the floor, then below it.
      auto wrappedAt = [&](float scale) {
        const float size = fontSize * scale;
        int at = f->NearestSize(size * pixelsPerUnit);
        const float k = size / f->BakedSize(at);
        // Wrap works in baked pixels, so the width is converted: 300 units at 0.625 units per
        // pixel are 480 pixels.
        std::string lines = f->Wrap(m_Text, at, rectSize.x / k);
        const Vec2 block = measure(lines, scale, at);
        // The slack absorbs rounding. A text that Wrap left unbroken does not count, since plain
        // shrinking covers it.
        const bool fits = block.x <= rectSize.x + 0.01f && block.y <= rectSize.y + 0.01f && lines != m_Text;
        if (fits) m_Wrapped = std::move(lines);
        return fits;
      };
      // Steps of 4 %, the floor itself among them.
      float scale = 1;
      bool found = false;
      for (float next = 1; next >= 0.25f; next *= 0.96f) {
        // With a floor of 0.95 the steps are 1, 0.96, 0.95, 0.912 and so on: the step that would
        // jump past the floor lands on it once.
        if (scale > minFitScale && next < minFitScale) next = minFitScale;
        scale = next;
        if ((found = wrappedAt(scale))) break;
      }
      // Lines are used only when they allow a size at least as large as plain shrinking does.
      if (found && scale >= oneLine) {
        fit.scale = scale;
        fit.wrapped = true;
      } else {
        fit.scale = oneLine;
      }
      fit.squeezed = fit.scale < minFitScale - 1e-4f;
    }
  }
  // The trials left the quads of the last attempt, so the chosen text is laid out again. Draw then
  // finds this layout ready and reuses it.
  fit.block = measure(fit.wrapped ? m_Wrapped : m_Text, fit.scale, index);
  fit.lines = static_cast<int>(std::count(fit.wrapped ? m_Wrapped.begin() : m_Text.begin(), fit.wrapped ? m_Wrapped.end() : m_Text.end(), '\n')) + 1;
  m_FitIndex = index;
  m_Fit = fit;
  return fit;
}

std::vector<char32_t> Label::MissingGlyphs() const {
  Refresh();
  UIFont* f = Font();
  return f ? f->Missing(m_Text) : std::vector<char32_t>{};
}

// The size at full fontSize, with neither shrinking nor added line breaks.
Vec2 Label::PreferredSize(float pixelsPerUnit) const {
  Refresh();
  UIFont* f = Font();
  if (!f || f->SizeCount() == 0) return {};
  Relayout(*f, f->NearestSize(fontSize * pixelsPerUnit), m_Text);
  float k = fontSize / m_LaidSize;
  return m_Block * k;
}

void Label::DrawPass(UIDrawContext& ctx, const std::vector<GlyphQuad>& quads, bool grown, TextureId tex, Vec2 origin,
                     float k, Vec2 offset, Color c) const {
  const UIFont* f = Font();
  for (const GlyphQuad& g : quads) {
    // Glyph y grows downwards from the origin and local y upwards, so y1 gives the lower edge:
    // origin 50, y0 10, y1 30 and k 1 make a rect from 20 to 40.
    RectF r{origin.x + g.x0 * k + offset.x, origin.y - g.y1 * k + offset.y, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
    // A glyph that names a page takes that page's texture; without one it falls back to the
    // texture of the baked size.
    const TextureId page = g.page >= 0 ? f->PageTexture(g.page, grown) : kNoTexture;
    DrawLocalQuad(ctx, page != kNoTexture ? page : tex, r, RectF{g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, c);
  }
}

void Label::DrawRing(UIDrawContext& ctx, const std::vector<GlyphQuad>& quads, bool grown, TextureId tex, Vec2 origin, float k,
                     float d, Color c) const {
  // Close to 1 / sqrt(2), so the diagonal copies sit as far out as the straight ones: 10 gives
  // about 7.07 each way.
  const float e = d * 0.7071f;
  const Vec2 ring[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
  for (const Vec2& o : ring) DrawPass(ctx, quads, grown, tex, origin, k, o, c);
}

void Label::Draw(UIDrawContext& ctx) {
  UIFont* f = Font();
  if (!f || f->SizeCount() == 0 || text().empty()) return;
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const Fit fit = FitIn({ctx.rect.w, ctx.rect.h}, ctx.pixelsPerUnit);
  m_Drawn = {++s_DrawSerial, {ctx.rect.w, ctx.rect.h}, fit};
  // Needed even after a stored fit, because PreferredSize may have laid out another size in
  // between.
  Relayout(*f, m_FitIndex, fit.wrapped ? m_Wrapped : m_Text);
  const float size = fontSize * fit.scale;
  float k = size / m_LaidSize;  // local units per baked pixel
  Vec2 block = m_Block * k;
  const RectF& r = ctx.rect;
  float x = align == TextAlign::Left ? r.x : align == TextAlign::Right ? r.x + r.w - block.x : r.x + (r.w - block.x) * 0.5f;
  // Text hangs down from top: in a rect from 0 to 100 a block 40 high, centred, starts at 70 and
  // ends at 30.
  float top = valign == VAlign::Top ? r.y + r.h : valign == VAlign::Bottom ? r.y + block.y : r.y + (r.h + block.y) * 0.5f;
  // Glyph lines are aligned on x = 0; move that line to the block's edge or middle.
  Vec2 origin{x + (align == TextAlign::Center ? block.x * 0.5f : align == TextAlign::Right ? block.x : 0), top};
  TextureId tex = f->Texture(m_LaidIndex);
  TextureId grown = f->OutlineTexture(m_LaidIndex);
  float a = c.a;
  if (shadow) {
    Color sc = shadowColor.WithAlpha(shadowColor.a * a);
    // An outlined label casts its shadow from the grown glyphs, so the shadow is as wide as the
    // baked outline.
    if (grown != kNoTexture && outline) DrawPass(ctx, m_OutlineQuads, true, grown, origin, k, shadowOffset, sc);
    else DrawPass(ctx, m_Quads, false, tex, origin, k, shadowOffset, sc);
  }
  if (outline) {
    Color oc = outlineColor.WithAlpha(outlineColor.a * a);
    if (grown != kNoTexture) {
      // The baked outline covers its radius; a wider outline rings it out to the width asked for.
      DrawPass(ctx, m_OutlineQuads, true, grown, origin, k, {}, oc);
      // The radius is in baked pixels, so k turns it into local units: width 5 with radius 3 at k
      // 1 leaves 2 for the ring. A rest of 1 or less is not drawn.
      float rest = outlineWidth - f->OutlineRadius() * k;
      if (rest > 1) DrawRing(ctx, m_OutlineQuads, true, grown, origin, k, rest, oc);
    } else {
      DrawRing(ctx, m_Quads, false, tex, origin, k, outlineWidth, oc);
    }
  }
  // The face comes last, so it covers the inner part of the outline and shadow.
  DrawPass(ctx, m_Quads, false, tex, origin, k, {}, c);
}

}  // namespace pim
