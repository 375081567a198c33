// Font baking with stb_truetype, shelf-packed glyphs, and text measuring and layout.
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/render/shelf_packer.h"
#include "platform/render/texture_atlas.h"
#include "stb_truetype.h"

namespace pim {
namespace {

constexpr int kAsciiFirst = 32, kAsciiLast = 126;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kGlyphCount = kAsciiCount + 4;
constexpr int kAtlasWidth = 1024, kAtlasMaxHeight = 4096;
constexpr std::size_t kMaxFontBytes = 8u << 20;
constexpr std::int16_t kUnknownKerning = INT16_MIN;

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

// The larger of each pair of bytes, written out: a build for size (the browser's) calls std::max once a
// byte instead, several times slower.
inline void KeepLarger(std::uint8_t* out, const std::uint8_t* in, std::size_t n) {
  for (std::size_t x = 0; x < n; ++x) out[x] = in[x] > out[x] ? in[x] : out[x];
}

// Grows coverage by `radius` pixels in a square neighbourhood: a maximum across, then one down, each a
// few passes of whole rows that the compiler vectorises. Glyph boxes carry radius + 1 empty pixels and
// sit a pixel apart, so no glyph grows into another's box.
std::vector<std::uint8_t> Dilate(const std::vector<std::uint8_t>& src, int width, int height, int radius) {
  if (radius <= 0) return {};
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> across(src);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = &src[y * w];
    std::uint8_t* out = &across[y * w];
    for (std::size_t k = 1; k <= static_cast<std::size_t>(radius) && k < w; ++k) {
      KeepLarger(out, in + k, w - k);
      KeepLarger(out + k, in, w - k);
    }
  }
  std::vector<std::uint8_t> grown(across);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = &grown[y * w];
    for (int k = std::max(0, y - radius); k <= std::min(height - 1, y + radius); ++k) {
      const std::uint8_t* in = &across[k * w];
      KeepLarger(out, in, w);
    }
  }
  return grown;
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

namespace {

std::shared_ptr<const std::vector<std::uint8_t>> NoCoverage() {
  static const auto none = std::make_shared<const std::vector<std::uint8_t>>();
  return none;
}

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

bool FontAtlas::Build(std::vector<unsigned char> fontData, std::span<const int> pixelSizes, int outlineRadius) {
  m_Sizes.clear();
  m_Kerning.clear();
  m_Face.reset();
  m_Outline.reset();
  m_Width = m_Height = 0;
  m_Data = std::move(fontData);
  m_Info = std::make_unique<stbtt_fontinfo>();
  stbtt_fontinfo& info = *m_Info;
  if (m_Data.size() < 12 || stbtt_GetFontOffsetForIndex(m_Data.data(), 0) < 0 ||
      !stbtt_InitFont(&info, m_Data.data(), stbtt_GetFontOffsetForIndex(m_Data.data(), 0))) {
    m_Info.reset();
    Log::Error("Font data is not a usable TrueType font");
    return false;
  }
  m_Pad = std::clamp(outlineRadius, 0, 16) + 1;
  m_GlyphIds.resize(kGlyphCount);
  for (int i = 0; i < kGlyphCount; ++i) m_GlyphIds[i] = stbtt_FindGlyphIndex(&info, static_cast<int>(CodepointAt(i)));
  // Pairs are looked up when a text first needs them: a font's pair tables are slow to walk, and the game's
  // texts use a small share of the possible pairs.
  auto kern = [&](char a, char b) {
    return stbtt_GetGlyphKernAdvance(&info, m_GlyphIds[a - kAsciiFirst], m_GlyphIds[b - kAsciiFirst]);
  };
  if (kern('A', 'V') != 0 || kern('T', 'o') != 0) m_Kerning.assign(kGlyphCount * kGlyphCount, kUnknownKerning);

  std::vector<int> sizes;
  for (int pixels : pixelSizes) {
    if (pixels >= 4 && pixels <= 512) {
      sizes.push_back(pixels);
    } else {
      Log::Error("Font size out of range: " + std::to_string(pixels));
    }
  }
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  if (sizes.empty()) {
    Log::Error("Font atlas has no usable size");
    return false;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  if (!Place(sizes, ascent, descent, lineGap)) return false;

  auto face = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(m_Width) * m_Height, 0);
  for (const BakedSize& baked : m_Sizes) {
    for (std::size_t i = 0; i < baked.glyphs.size(); ++i) {
      const Glyph& g = baked.glyphs[i];
      if (g.w <= 0) continue;
      std::uint8_t* at = &(*face)[static_cast<std::size_t>(g.ay + m_Pad) * m_Width + g.ax + m_Pad];
      stbtt_MakeGlyphBitmap(&info, at, g.w - 2 * m_Pad, g.h - 2 * m_Pad, m_Width, baked.scale, baked.scale, m_GlyphIds[i]);
    }
  }
  m_Outline = std::make_shared<const std::vector<std::uint8_t>>(Dilate(*face, m_Width, m_Height, m_Pad - 1));
  m_Face = std::move(face);
  return true;
}

// Measures every glyph box and shelf-packs them all, tallest first, into one atlas.
bool FontAtlas::Place(std::span<const int> sizes, int ascent, int descent, int lineGap) {
  const stbtt_fontinfo& info = *m_Info;
  struct Box {
    int size, glyph, h;
  };
  std::vector<Box> boxes;
  for (int pixels : sizes) {
    BakedSize baked;
    baked.pixels = pixels;
    baked.scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixels));
    baked.ascent = std::round(ascent * baked.scale);
    baked.lineHeight = std::round((ascent - descent + lineGap) * baked.scale);
    baked.glyphs.resize(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
      Glyph& g = baked.glyphs[i];
      g.codepoint = m_GlyphIds[i] ? CodepointAt(i) : 0;
      if (!m_GlyphIds[i]) continue;
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&info, m_GlyphIds[i], &adv, &lsb);
      g.advance = adv * baked.scale;
      int x0, y0, x1, y1;
      stbtt_GetGlyphBitmapBox(&info, m_GlyphIds[i], baked.scale, baked.scale, &x0, &y0, &x1, &y1);
      if (x1 <= x0 || y1 <= y0) continue;  // a space: advance only
      g.x0 = x0 - m_Pad;
      g.y0 = y0 - m_Pad;
      g.w = x1 - x0 + 2 * m_Pad;
      g.h = y1 - y0 + 2 * m_Pad;
      boxes.push_back({static_cast<int>(m_Sizes.size()), i, g.h});
    }
    m_Sizes.push_back(std::move(baked));
  }
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.h > b.h; });
  // One pixel between boxes keeps filtering from reading a neighbour.
  ShelfPacker packer(kAtlasWidth, kAtlasMaxHeight);
  for (const Box& box : boxes) {
    Glyph& g = m_Sizes[static_cast<std::size_t>(box.size)].glyphs[static_cast<std::size_t>(box.glyph)];
    std::optional<PackedSpot> spot = packer.Pack(g.w + 1, g.h + 1);
    if (!spot) {
      Log::Error("Font atlas is full at size " + std::to_string(m_Sizes[static_cast<std::size_t>(box.size)].pixels));
      m_Sizes.clear();
      return false;
    }
    g.ax = spot->x;
    g.ay = spot->y;
  }
  m_Width = kAtlasWidth;
  // Only the rows in use; TexelEdge keeps v on whole texel rows, so a glyph samples the same whatever
  // else was baked.
  m_Height = (packer.UsedHeight() + 1 + TextureAtlas::kRowMultiple - 1) / TextureAtlas::kRowMultiple * TextureAtlas::kRowMultiple;
  return true;
}

std::shared_ptr<const std::vector<std::uint8_t>> FontAtlas::SharedFaceCoverage() const {
  return m_Face ? m_Face : NoCoverage();
}

std::shared_ptr<const std::vector<std::uint8_t>> FontAtlas::SharedOutlineCoverage() const {
  return m_Outline ? m_Outline : NoCoverage();
}

Image FontAtlas::ToImage(const std::vector<std::uint8_t>& coverage) const {
  if (coverage.empty()) return {};
  Image image(m_Width, m_Height);
  Rgba8* out = image.Data();
  // Transparent texels stay white so filtering never darkens glyph edges.
  for (std::size_t i = 0; i < coverage.size(); ++i) out[i] = {255, 255, 255, coverage[i]};
  return image;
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
  // Pairs with the space were never kerned; lines keep the widths they always had.
  if (a <= 0 || b <= 0 || m_Kerning.empty()) return 0;
  std::int16_t& k = m_Kerning[static_cast<std::size_t>(a) * kGlyphCount + b];
  if (k == kUnknownKerning) {
    const int ga = m_GlyphIds[static_cast<std::size_t>(a)], gb = m_GlyphIds[static_cast<std::size_t>(b)];
    k = ga && gb ? static_cast<std::int16_t>(std::clamp(stbtt_GetGlyphKernAdvance(m_Info.get(), ga, gb), -32767, 32767)) : 0;
  }
  return k * baked.scale;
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
        out.push_back({x, y, x + g.w * scale, y + g.h * scale, TexelEdge(g.ax, m_Width), TexelEdge(g.ay, m_Height),
                       TexelEdge(g.ax + g.w, m_Width), TexelEdge(g.ay + g.h, m_Height)});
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
