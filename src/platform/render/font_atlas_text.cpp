// Measuring, laying out and wrapping text with the glyphs a FontAtlas baked.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/utf8.h"
#include "platform/render/font_atlas.h"
#include "platform/render/texture_atlas.h"

namespace pim {
namespace {

// Turns UTF-8 text into widths, positioned glyph quads and wrapped lines. Measuring, layout and
// wrapping each pick one baked size with a scale, split the text at '\n' and go through each line
// one code point at a time. They all take line widths from LineWidth, so alignment and wrapping
// use the same advances and kerning as the quads. Laying out an extra character can also draw its
// glyph onto an atlas page, even though the methods are const.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) { return utf8::Next(s, i); }

// Scripts written without spaces between words break between any two of their characters.
bool BreaksAnywhere(std::uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Marks that never start a line, and those that never end one.
bool NeverStartsALine(std::uint32_t cp) {
  static constexpr std::u32string_view kClosing =
      U"!%),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u30FB\u30FC"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3"
      U"\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u3005\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF5E";
  return kClosing.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}
bool NeverEndsALine(std::uint32_t cp) {
  static constexpr std::u32string_view kOpening = U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08";
  return kOpening.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

}  // namespace

// Takes the smallest baked size not below the asked one, so glyphs are shrunk rather than enlarged
// where possible. With sizes 16, 24 and 48, asking for 20 gives 24 at scale 0.833, and asking for
// 96 gives 48 at scale 2. The sizes must be in ascending order and not empty, so callers check
// Ready() first.
const FontAtlas::BakedSize& FontAtlas::Pick(float size, float& scale) const {
  const BakedSize* pick = &m_Sizes.back();
  for (const BakedSize& b : m_Sizes) {
    // The tolerance keeps a size with a little float error, such as 24.005, on the 24 bake instead
    // of moving it up to the next one.
    if (b.pixels >= size - 0.01f) {
      pick = &b;
      break;
    }
  }
  scale = size > 0 ? size / pick->pixels : 0.0f;
  return *pick;
}

float FontAtlas::LineHeight(float size) const {
  if (!Ready()) return 0;
  float scale;
  const BakedSize& b = Pick(size, scale);
  return b.lineHeight * scale;
}

float FontAtlas::Ascent(float size) const {
  if (!Ready()) return 0;
  float scale;
  const BakedSize& b = Pick(size, scale);
  return b.ascent * scale;
}

// The width is where the pen stops after the last advance, not the edge of the last glyph's box.
// It is never rounded, and the -1 at the start stands for no glyph before the first.
float FontAtlas::LineWidth(const BakedSize& baked, float scale, std::string_view line) const {
  float pen = 0;
  int prev = -1;
  for (std::size_t i = 0; i < line.size();) {
    const int index = GlyphOrReplacement(baked, NextCodepoint(line, i));
    pen += (Kerning(baked, prev, index) + baked.glyphs[static_cast<std::size_t>(index)].advance) * scale;
    prev = index;
  }
  return pen;
}

TextMetrics FontAtlas::MeasureText(std::string_view utf8, float size) const {
  TextMetrics m;
  if (!Ready() || size <= 0) return m;
  float scale;
  const BakedSize& baked = Pick(size, scale);
  std::size_t start = 0;
  while (true) {
    std::size_t end = utf8.find('\n', start);
    // On the last line `end` is npos, so the count is huge and substr cuts it to what is left.
    m.width = std::max(m.width, LineWidth(baked, scale, utf8.substr(start, end - start)));
    ++m.lines;
    // Tested after counting, so an empty text measures as one line and "a\n" as two.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  m.height = m.lines * baked.lineHeight * scale;
  return m;
}

void FontAtlas::LayoutText(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out,
                           bool outlined) const {
  out.clear();
  if (!Ready() || size <= 0) return;
  float scale;
  const BakedSize& baked = Pick(size, scale);
  // At a baked size, horizontal positions are rounded to whole pixels so that texels and pixels
  // line up across; scaled text keeps its fractions.
  bool snap = std::fabs(scale - 1.0f) < 1e-4f;
  std::size_t start = 0;
  for (int line = 0;; ++line) {
    std::size_t end = utf8.find('\n', start);
    std::string_view text = utf8.substr(start, end - start);
    float width = LineWidth(baked, scale, text);
    float pen = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -width * 0.5f : -width;
    if (snap) pen = std::round(pen);
    float baseline = line * baked.lineHeight * scale + baked.ascent * scale;
    int prev = -1;
    for (std::size_t i = 0; i < text.size();) {
      const int index = GlyphOrReplacement(baked, NextCodepoint(text, i));
      const Glyph& g = baked.glyphs[static_cast<std::size_t>(index)];
      pen += Kerning(baked, prev, index) * scale;
      prev = index;
      if (g.w > 0) {
        // Only the drawn edge is rounded; the pen keeps its fraction, so rounding errors do not
        // add up along the line.
        const float left = snap ? std::round(pen) : pen;
        if (index < kBaseGlyphCount) {
          const Page& page = m_Pages[static_cast<std::size_t>(baked.page)];
          const float x = left + g.x0 * scale, y = baseline + g.y0 * scale;
          out.push_back({x, y, x + g.w * scale, y + g.h * scale, TexelEdge(g.ax, page.width), TexelEdge(g.ay, page.height),
                         TexelEdge(g.ax + g.w, page.width), TexelEdge(g.ay + g.h, page.height), baked.page});
        } else if (const LateBox& box = DrawLate(baked, index, outlined); box.page >= 0) {
          // Look the page up only after DrawLate: drawing may add a page, and growing m_Pages
          // would leave an earlier reference dangling.
          const Page& page = m_Pages[static_cast<std::size_t>(box.page)];
          const float x = left + g.x0 * scale, y = baseline + g.y0 * scale;
          out.push_back({x, y, x + g.w * scale, y + g.h * scale, TexelEdge(box.ax, page.width), TexelEdge(box.ay, page.height),
                         TexelEdge(box.ax + g.w, page.width), TexelEdge(box.ay + g.h, page.height), box.page});
        }
      }
      // The pen moves on even when no quad was added, for a space or a glyph that found no page,
      // so the rest of the line stays where LineWidth expects it.
      pen += g.advance * scale;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::vector<GlyphQuad> FontAtlas::LayoutText(std::string_view utf8, float size, TextAlign align, bool outlined) const {
  std::vector<GlyphQuad> out;
  LayoutText(utf8, size, align, out, outlined);
  return out;
}

// Collects every allowed break of a line first, then cuts greedily. If each character is 10 wide
// and maxWidth is 50, "aa bb cc" has breaks {2, 3} and {5, 6}; the second still fits, giving "aa
// bb" and "cc".
std::string FontAtlas::Wrap(std::string_view utf8, float size, float maxWidth) const {
  if (!Ready() || size <= 0) return std::string(utf8);
  float scale;
  const BakedSize& baked = Pick(size, scale);
  std::string out;
  out.reserve(utf8.size() + 8);
  // Where a line may end (lineEnd) and the next begin (nextStart), in bytes of the line.
  struct Break {
    std::size_t lineEnd, nextStart;
  };
  std::vector<Break> breaks;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    const std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    breaks.clear();
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t at = i;
      const std::uint32_t cp = NextCodepoint(line, i);
      if (cp == ' ') {
        // The line ends before the space and the next begins after it, so the space is dropped.
        // One at the very start gives no break, as it would leave an empty line.
        if (at > 0) breaks.push_back({at, i});
      } else if (previous && previous != ' ' && (BreaksAnywhere(cp) || BreaksAnywhere(previous)) &&
                 !NeverStartsALine(cp) && !NeverEndsALine(previous)) {
        breaks.push_back({at, at});
      }
      // The break comes after the hyphen, which stays on the upper line. A hyphen that opens or
      // ends the line gives none.
      if (cp == '-' && i < line.size() && at > 0) breaks.push_back({i, i});
      previous = cp;
    }
    std::size_t from = 0;
    while (LineWidth(baked, scale, line.substr(from)) > maxWidth) {
      // The last break that leaves the line narrow enough, else the first one (a word wider than a line).
      const Break* chosen = nullptr;
      for (const Break& b : breaks) {
        // Skipping breaks already passed means each cut takes at least one byte, so the outer loop
        // ends.
        if (b.lineEnd <= from) continue;
        if (!chosen || LineWidth(baked, scale, line.substr(from, b.lineEnd - from)) <= maxWidth) chosen = &b;
        else break;
      }
      // No break is left, so the rest goes out as it is, wider than maxWidth.
      if (!chosen) break;
      out.append(line.substr(from, chosen->lineEnd - from));
      out += '\n';
      from = chosen->nextStart;
      while (from < line.size() && line[from] == ' ') ++from;
    }
    out.append(line.substr(from));
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace pim
