// Font baking with stb_truetype, shelf-packed glyphs, and text measuring and layout.
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/io/log.h"
#include "platform/io/resources.h"
#include "platform/render/shelf_packer.h"
#include "stb_truetype.h"

namespace pim {
namespace {

constexpr int kAsciiFirst = 32, kAsciiLast = 126;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kGlyphCount = kAsciiCount + 4;
constexpr int kAtlasWidth = 1024, kAtlasMaxHeight = 4096;
constexpr std::size_t kMaxFontBytes = 8u << 20;

std::uint32_t CodepointAt(int index) {
  return index < kAsciiCount ? static_cast<std::uint32_t>(kAsciiFirst + index)
                             : FontAtlas::kExtraCodepoints[index - kAsciiCount];
}

// Decodes one UTF-8 sequence; malformed input yields U+FFFD and advances one byte.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

int FontAtlas::CharIndex(std::uint32_t codepoint) {
  if (codepoint >= kAsciiFirst && codepoint <= kAsciiLast) return static_cast<int>(codepoint) - kAsciiFirst;
  for (int k = 0; k < 4; ++k) {
    if (kExtraCodepoints[k] == codepoint) return kAsciiCount + k;
  }
  return -1;
}

std::optional<std::vector<unsigned char>> FontAtlas::LoadFontFile(std::string_view fileName) {
  // One plain file name inside the fonts folder, nothing that could point elsewhere.
  if (fileName.empty() || fileName.find('/') != std::string_view::npos || fileName == "." || fileName == "..") {
    Log::Error("Refused font name: " + std::string(fileName));
    return std::nullopt;
  }
  const std::string name = "fonts/" + std::string(fileName);
  ResourceText file = Resources::ReadFile(name, kMaxFontBytes);
  if (file.status != ResourceStatus::Ok) {
    Log::Error("Cannot read font: " + Resources::Root() + "/" + name);
    return std::nullopt;
  }
  return std::vector<unsigned char>(file.text.begin(), file.text.end());
}

bool FontAtlas::Build(std::vector<unsigned char> fontData, std::span<const int> pixelSizes, int outlineRadius) {
  m_Sizes.clear();
  m_Data = std::move(fontData);
  stbtt_fontinfo info;
  if (m_Data.size() < 12 || stbtt_GetFontOffsetForIndex(m_Data.data(), 0) < 0 ||
      !stbtt_InitFont(&info, m_Data.data(), stbtt_GetFontOffsetForIndex(m_Data.data(), 0))) {
    Log::Error("Font data is not a usable TrueType font");
    return false;
  }
  m_Pad = std::clamp(outlineRadius, 0, 16) + 1;
  int glyphIds[kGlyphCount];
  for (int i = 0; i < kGlyphCount; ++i) glyphIds[i] = stbtt_FindGlyphIndex(&info, static_cast<int>(CodepointAt(i)));

  m_Kerning.assign(kGlyphCount * kGlyphCount, 0);
  if (stbtt_GetGlyphKernAdvance(&info, glyphIds['A' - kAsciiFirst], glyphIds['V' - kAsciiFirst]) != 0 ||
      stbtt_GetGlyphKernAdvance(&info, glyphIds['T' - kAsciiFirst], glyphIds['o' - kAsciiFirst]) != 0) {
    for (int a = 1; a < kGlyphCount; ++a) {
      for (int b = 1; b < kGlyphCount; ++b) {
        if (glyphIds[a] && glyphIds[b])
          m_Kerning[a * kGlyphCount + b] = static_cast<std::int16_t>(stbtt_GetGlyphKernAdvance(&info, glyphIds[a], glyphIds[b]));
      }
    }
  }

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  Image atlas(kAtlasWidth, kAtlasMaxHeight);
  ShelfPacker packer(kAtlasWidth, kAtlasMaxHeight);
  std::vector<int> sizes(pixelSizes.begin(), pixelSizes.end());
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  std::vector<unsigned char> bitmap;
  for (int pixels : sizes) {
    if (pixels < 4 || pixels > 512) {
      Log::Error("Font size out of range: " + std::to_string(pixels));
      continue;
    }
    BakedSize baked;
    baked.pixels = pixels;
    baked.scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixels));
    baked.ascent = std::round(ascent * baked.scale);
    baked.lineHeight = std::round((ascent - descent + lineGap) * baked.scale);
    baked.glyphs.resize(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
      Glyph& g = baked.glyphs[i];
      g.codepoint = glyphIds[i] ? CodepointAt(i) : 0;
      if (!glyphIds[i]) continue;
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&info, glyphIds[i], &adv, &lsb);
      g.advance = adv * baked.scale;
      int x0, y0, x1, y1;
      stbtt_GetGlyphBitmapBox(&info, glyphIds[i], baked.scale, baked.scale, &x0, &y0, &x1, &y1);
      if (x1 <= x0 || y1 <= y0) continue;  // a space: advance only
      int bw = x1 - x0, bh = y1 - y0;
      g.x0 = x0 - m_Pad;
      g.y0 = y0 - m_Pad;
      g.w = bw + 2 * m_Pad;
      g.h = bh + 2 * m_Pad;
      std::optional<PackedSpot> spot = packer.Pack(g.w + 1, g.h + 1);
      if (!spot) {
        Log::Error("Font atlas is full at size " + std::to_string(pixels));
        m_Sizes.clear();
        return false;
      }
      g.ax = spot->x;
      g.ay = spot->y;
      bitmap.assign(static_cast<std::size_t>(bw) * bh, 0);
      stbtt_MakeGlyphBitmap(&info, bitmap.data(), bw, bh, bw, baked.scale, baked.scale, glyphIds[i]);
      for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) atlas.At(g.ax + m_Pad + x, g.ay + m_Pad + y) = {255, 255, 255, bitmap[y * bw + x]};
      }
    }
    m_Sizes.push_back(std::move(baked));
  }
  if (m_Sizes.empty()) {
    Log::Error("Font atlas has no usable size");
    return false;
  }
  int height = 64;
  while (height < packer.UsedHeight() + 1) height *= 2;
  m_Image = Image(kAtlasWidth, height);
  m_Image.Blit(atlas, 0, 0);
  // Transparent texels stay white so filtering never darkens glyph edges.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kAtlasWidth; ++x) m_Image.At(x, y) = {255, 255, 255, m_Image.At(x, y).a};
  }
  Dilate(m_Pad - 1);
  return true;
}

// Grows coverage by `radius` pixels (a square neighbourhood, two separable passes) inside each glyph's
// box; the boxes carry radius + 1 pixels of empty margin, so nothing is cut off.
void FontAtlas::Dilate(int radius) {
  m_Outline = m_Image;
  if (radius <= 0) return;
  std::vector<std::uint8_t> across;
  for (const BakedSize& baked : m_Sizes) {
    for (const Glyph& g : baked.glyphs) {
      if (g.w <= 0) continue;
      across.assign(static_cast<std::size_t>(g.w) * g.h, 0);
      for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
          std::uint8_t best = 0;
          for (int k = std::max(0, x - radius); k <= std::min(g.w - 1, x + radius); ++k)
            best = std::max(best, m_Image.At(g.ax + k, g.ay + y).a);
          across[static_cast<std::size_t>(y) * g.w + x] = best;
        }
      }
      for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
          std::uint8_t best = 0;
          for (int k = std::max(0, y - radius); k <= std::min(g.h - 1, y + radius); ++k)
            best = std::max(best, across[static_cast<std::size_t>(k) * g.w + x]);
          m_Outline.At(g.ax + x, g.ay + y).a = best;
        }
      }
    }
  }
}

const FontAtlas::BakedSize& FontAtlas::Pick(float size, float& scale) const {
  const BakedSize* pick = &m_Sizes.back();
  for (const BakedSize& b : m_Sizes) {
    if (b.pixels >= size - 0.01f) {
      pick = &b;
      break;
    }
  }
  scale = size > 0 ? size / pick->pixels : 0.0f;
  return *pick;
}

float FontAtlas::Kerning(const BakedSize& baked, int a, int b) const {
  if (a < 0 || b < 0) return 0;
  return m_Kerning[static_cast<std::size_t>(a) * kGlyphCount + b] * baked.scale;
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

float FontAtlas::LineWidth(const BakedSize& baked, float scale, std::string_view line) const {
  float pen = 0;
  int prev = -1;
  for (std::size_t i = 0; i < line.size();) {
    int index = CharIndex(NextCodepoint(line, i));
    if (index < 0 || baked.glyphs[index].codepoint == 0) index = '?' - kAsciiFirst;
    pen += (Kerning(baked, prev, index) + baked.glyphs[index].advance) * scale;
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
    m.width = std::max(m.width, LineWidth(baked, scale, utf8.substr(start, end - start)));
    ++m.lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  m.height = m.lines * baked.lineHeight * scale;
  return m;
}

void FontAtlas::LayoutText(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out) const {
  out.clear();
  if (!Ready() || size <= 0) return;
  float scale;
  const BakedSize& baked = Pick(size, scale);
  bool snap = std::fabs(scale - 1.0f) < 1e-4f;
  float iw = 1.0f / m_Image.Width(), ih = 1.0f / m_Image.Height();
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
      int index = CharIndex(NextCodepoint(text, i));
      if (index < 0 || baked.glyphs[index].codepoint == 0) index = '?' - kAsciiFirst;
      const Glyph& g = baked.glyphs[index];
      pen += Kerning(baked, prev, index) * scale;
      prev = index;
      if (g.w > 0) {
        float x = (snap ? std::round(pen) : pen) + g.x0 * scale, y = baseline + g.y0 * scale;
        out.push_back({x, y, x + g.w * scale, y + g.h * scale, g.ax * iw, g.ay * ih, (g.ax + g.w) * iw, (g.ay + g.h) * ih});
      }
      pen += g.advance * scale;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::vector<GlyphQuad> FontAtlas::LayoutText(std::string_view utf8, float size, TextAlign align) const {
  std::vector<GlyphQuad> out;
  LayoutText(utf8, size, align, out);
  return out;
}

}  // namespace pim
