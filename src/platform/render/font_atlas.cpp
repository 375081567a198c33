// Font baking with stb_truetype and shelf-packed glyphs; measuring and laying out text is font_atlas_text.cpp.
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/render/shelf_packer.h"
#include "platform/render/texture_atlas.h"
#include "stb_truetype.h"

namespace pim {
namespace {

constexpr int kAsciiFirst = 32, kAsciiLast = 126;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kBaseCount = FontAtlas::kBaseGlyphCount;
static_assert(kBaseCount == kAsciiCount + static_cast<int>(std::size(FontAtlas::kExtraCodepoints)));
constexpr int kAtlasWidth = 1024, kAtlasMaxHeight = 4096;
// The extra characters' pages: a quarter of a megatexel each, so a language's script costs about what its
// screens show. A glyph taller than that gets a page of its own height.
constexpr int kLatePageHeight = 256;
constexpr std::size_t kMaxFontBytes = 8u << 20;
constexpr std::int16_t kUnknownKerning = INT16_MIN;

// Slots 0..94 are ASCII 32..126 and slots 95..98 the extra codepoints; CharIndex is the inverse.
std::uint32_t CodepointAt(int index) {
  return index < kAsciiCount ? static_cast<std::uint32_t>(kAsciiFirst + index)
                             : FontAtlas::kExtraCodepoints[index - kAsciiCount];
}

std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) { return utf8::Next(s, i); }

// Spaces of other widths (the no-break ones numbers use) take the space's glyph.
bool IsSpaceLike(std::uint32_t cp) { return cp == 0xA0 || cp == 0x2007 || cp == 0x2009 || cp == 0x202F || cp == 0x3000; }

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

int FontAtlas::CharIndex(std::uint32_t codepoint) const {
  if (codepoint >= kAsciiFirst && codepoint <= kAsciiLast) return static_cast<int>(codepoint) - kAsciiFirst;
  for (int k = 0; k < 4; ++k) {
    if (kExtraCodepoints[k] == codepoint) return kAsciiCount + k;
  }
  auto it = std::lower_bound(m_ExtraIndex.begin(), m_ExtraIndex.end(), std::pair<std::uint32_t, int>{codepoint, INT32_MIN});
  if (it != m_ExtraIndex.end() && it->first == codepoint) return it->second;
  if (IsSpaceLike(codepoint)) return ' ' - kAsciiFirst;
  return -1;
}

int FontAtlas::GlyphOrReplacement(const BakedSize& baked, std::uint32_t codepoint) const {
  const int index = CharIndex(codepoint);
  if (index < 0 || baked.glyphs[static_cast<std::size_t>(index)].codepoint == 0) return '?' - kAsciiFirst;
  return index;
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

// One empty list shared by all callers, so the coverage getters return a valid pointer even before
// a successful Build.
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
  std::vector<std::vector<unsigned char>> faces;
  faces.push_back(std::move(fontData));
  return Build(std::move(faces), {}, pixelSizes, outlineRadius);
}

bool FontAtlas::Build(std::vector<std::vector<unsigned char>> faces, std::span<const char32_t> extra,
                      std::span<const int> pixelSizes, int outlineRadius) {
  m_Sizes.clear();
  m_Kerning.clear();
  m_Pages.clear();
  m_Revision = 0;
  m_Faces.clear();
  m_ExtraIndex.clear();
  for (std::size_t f = 0; f < faces.size(); ++f) {
    Face face{std::move(faces[f]), std::make_unique<stbtt_fontinfo>()};
    const unsigned char* data = face.data.data();
    if (face.data.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(face.info.get(), data, stbtt_GetFontOffsetForIndex(data, 0))) {
      Log::Error(f == 0 ? "Font data is not a usable TrueType font"
                        : "Font data for other scripts (face " + std::to_string(f) + ") is not a usable font; left out");
      if (f == 0) {
        m_Faces.clear();
        return false;
      }
      continue;
    }
    m_Faces.push_back(std::move(face));
  }
  if (m_Faces.empty()) {
    Log::Error("Font data is not a usable TrueType font");
    return false;
  }
  m_Pad = std::clamp(outlineRadius, 0, 16) + 1;

  // The first face that has a character draws it.
  auto find = [&](std::uint32_t cp, int& face) {
    for (std::size_t f = 0; f < m_Faces.size(); ++f) {
      if (int id = stbtt_FindGlyphIndex(m_Faces[f].info.get(), static_cast<int>(cp))) {
        face = static_cast<int>(f);
        return id;
      }
    }
    face = 0;
    return 0;
  };
  m_Codepoints.clear();
  m_GlyphFace.clear();
  m_GlyphIds.clear();
  for (int i = 0; i < kBaseCount; ++i) {
    int face = 0;
    m_GlyphIds.push_back(find(CodepointAt(i), face));
    m_GlyphFace.push_back(face);
    m_Codepoints.push_back(CodepointAt(i));
  }
  struct Wanted {
    int face;
    std::uint32_t cp;
    int id;
  };
  std::vector<Wanted> wanted;
  for (char32_t c : extra) {
    const auto cp = static_cast<std::uint32_t>(c);
    if (cp < 0x20 || CharIndex(cp) >= 0 || IsSpaceLike(cp)) continue;
    int face = 0;
    if (const int id = find(cp, face)) wanted.push_back({face, cp, id});
  }
  // The first face's glyphs first, so they alone make the kerning table.
  std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.face != b.face ? a.face < b.face : a.cp < b.cp; });
  wanted.erase(std::unique(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.cp == b.cp; }), wanted.end());
  m_KernCount = kBaseCount;
  for (const Wanted& w : wanted) {
    m_ExtraIndex.emplace_back(w.cp, static_cast<int>(m_Codepoints.size()));
    m_Codepoints.push_back(w.cp);
    m_GlyphFace.push_back(w.face);
    m_GlyphIds.push_back(w.id);
    if (w.face == 0) ++m_KernCount;
  }
  std::sort(m_ExtraIndex.begin(), m_ExtraIndex.end());

  // Pairs are looked up when a text first needs them: a font's pair tables are slow to walk, and the game's
  // texts use a small share of the possible pairs.
  const stbtt_fontinfo& info = *m_Faces.front().info;
  auto kern = [&](char a, char b) {
    return stbtt_GetGlyphKernAdvance(&info, m_GlyphIds[a - kAsciiFirst], m_GlyphIds[b - kAsciiFirst]);
  };
  if (kern('A', 'V') != 0 || kern('T', 'o') != 0) m_Kerning.assign(static_cast<std::size_t>(m_KernCount) * m_KernCount, kUnknownKerning);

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
  if (!Place(sizes)) return false;

  std::vector<std::shared_ptr<std::vector<std::uint8_t>>> coverage;
  for (const Page& page : m_Pages)
    coverage.push_back(std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(page.width) * page.height, 0));
  for (const BakedSize& baked : m_Sizes) {
    std::vector<std::uint8_t>& face = *coverage[static_cast<std::size_t>(baked.page)];
    const int width = m_Pages[static_cast<std::size_t>(baked.page)].width;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBaseCount); ++i) {
      const Glyph& g = baked.glyphs[i];
      if (g.w <= 0) continue;
      const int f = m_GlyphFace[i];
      const float scale = baked.faceScales[static_cast<std::size_t>(f)];
      std::uint8_t* at = &face[static_cast<std::size_t>(g.ay + m_Pad) * width + g.ax + m_Pad];
      stbtt_MakeGlyphBitmap(m_Faces[static_cast<std::size_t>(f)].info.get(), at, g.w - 2 * m_Pad, g.h - 2 * m_Pad, width,
                            scale, scale, m_GlyphIds[i]);
    }
  }
  for (std::size_t p = 0; p < m_Pages.size(); ++p) {
    Page& page = m_Pages[p];
    page.outline = std::make_shared<const std::vector<std::uint8_t>>(Dilate(*coverage[p], page.width, page.height, m_Pad - 1));
    page.face = std::move(coverage[p]);
  }
  return true;
}

// Measures every glyph box; then shelf-packs the basic set's, tallest first, into one page, or where they
// outgrow it, each size whole onto a page of its own or beside the sizes before it.
bool FontAtlas::Place(std::span<const int> sizes) {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(m_Faces.front().info.get(), &ascent, &descent, &lineGap);
  // Every face is drawn at the first face's em size.
  const float firstEm = 1.0f / stbtt_ScaleForMappingEmToPixels(m_Faces.front().info.get(), 1.0f);
  std::vector<std::vector<Box>> bySize;
  const int count = static_cast<int>(m_Codepoints.size());
  for (int pixels : sizes) {
    BakedSize baked;
    baked.pixels = pixels;
    baked.scale = stbtt_ScaleForPixelHeight(m_Faces.front().info.get(), static_cast<float>(pixels));
    for (const Face& face : m_Faces) baked.faceScales.push_back(stbtt_ScaleForMappingEmToPixels(face.info.get(), baked.scale * firstEm));
    baked.faceScales.front() = baked.scale;
    baked.ascent = std::round(ascent * baked.scale);
    baked.lineHeight = std::round((ascent - descent + lineGap) * baked.scale);
    baked.glyphs.resize(static_cast<std::size_t>(count));
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
      Glyph& g = baked.glyphs[static_cast<std::size_t>(i)];
      const int id = m_GlyphIds[static_cast<std::size_t>(i)];
      g.codepoint = id ? m_Codepoints[static_cast<std::size_t>(i)] : 0;
      if (!id) continue;
      const stbtt_fontinfo* info = m_Faces[static_cast<std::size_t>(m_GlyphFace[static_cast<std::size_t>(i)])].info.get();
      const float scale = baked.faceScales[static_cast<std::size_t>(m_GlyphFace[static_cast<std::size_t>(i)])];
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(info, id, &adv, &lsb);
      g.advance = adv * scale;
      int x0, y0, x1, y1;
      stbtt_GetGlyphBitmapBox(info, id, scale, scale, &x0, &y0, &x1, &y1);
      if (x1 <= x0 || y1 <= y0) continue;  // a space: advance only
      g.x0 = x0 - m_Pad;
      g.y0 = y0 - m_Pad;
      g.w = x1 - x0 + 2 * m_Pad;
      g.h = y1 - y0 + 2 * m_Pad;
      if (i < kBaseCount) boxes.push_back({static_cast<int>(m_Sizes.size()), i, g.h});
    }
    baked.late.resize(static_cast<std::size_t>(std::max(0, count - kBaseCount)) * 2);
    bySize.push_back(std::move(boxes));
    m_Sizes.push_back(std::move(baked));
  }
  std::vector<Box> all;
  for (const std::vector<Box>& boxes : bySize) all.insert(all.end(), boxes.begin(), boxes.end());
  int used = 0;
  if (PackPage(all, 0, used)) {
    m_Pages.push_back({kAtlasWidth, used, nullptr, nullptr, nullptr, {}, 0});
    return true;
  }
  // Too many glyphs for one page: the largest size first, each onto the page it joins whole.
  std::vector<Box> page;
  int pageUsed = 0;
  for (int s = static_cast<int>(bySize.size()) - 1; s >= 0; --s) {
    std::vector<Box> joined = page;
    joined.insert(joined.end(), bySize[static_cast<std::size_t>(s)].begin(), bySize[static_cast<std::size_t>(s)].end());
    const int index = static_cast<int>(m_Pages.size());
    if (!page.empty() && PackPage(joined, index, used)) {
      page = std::move(joined);
      pageUsed = used;
      continue;
    }
    if (!page.empty()) {
      PackPage(page, index, pageUsed);  // packed before; packed again for the places
      m_Pages.push_back({kAtlasWidth, pageUsed, nullptr, nullptr, nullptr, {}, 0});
    }
    page = bySize[static_cast<std::size_t>(s)];
    if (!PackPage(page, static_cast<int>(m_Pages.size()), pageUsed)) {
      Log::Error("Font atlas is full at size " + std::to_string(m_Sizes[static_cast<std::size_t>(s)].pixels));
      m_Sizes.clear();
      m_Pages.clear();
      return false;
    }
  }
  PackPage(page, static_cast<int>(m_Pages.size()), pageUsed);
  m_Pages.push_back({kAtlasWidth, pageUsed, nullptr, nullptr, nullptr, {}, 0});
  return true;
}

// Places the boxes (tallest first, in a stable order) on one page; false, with the places left half set,
// when they do not fit. `usedHeight` is the page's height trimmed to the rows in use.
bool FontAtlas::PackPage(std::vector<Box>& boxes, int page, int& usedHeight) {
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.h > b.h; });
  // One pixel between boxes keeps filtering from reading a neighbour.
  ShelfPacker packer(kAtlasWidth, kAtlasMaxHeight);
  for (const Box& box : boxes) {
    BakedSize& baked = m_Sizes[static_cast<std::size_t>(box.size)];
    Glyph& g = baked.glyphs[static_cast<std::size_t>(box.glyph)];
    std::optional<PackedSpot> spot = packer.Pack(g.w + 1, g.h + 1);
    if (!spot) return false;
    g.ax = spot->x;
    g.ay = spot->y;
    baked.page = page;
  }
  // Only the rows in use; TexelEdge keeps v on whole texel rows, so a glyph samples the same whatever
  // else was baked.
  usedHeight = (packer.UsedHeight() + 1 + TextureAtlas::kRowMultiple - 1) / TextureAtlas::kRowMultiple * TextureAtlas::kRowMultiple;
  return true;
}

// An extra character's glyph at one size, drawn on first use into the first page with room. Its boxes are
// the basic set's, padding and all, so it draws texel for texel as a glyph baked with the set would: the face
// as it is, the outline grown by the radius as the basic set's outline image is.
const FontAtlas::LateBox& FontAtlas::DrawLate(const BakedSize& baked, int index, bool outlined) const {
  if (m_Pad == 1) outlined = false;  // no outline: one box serves
  LateBox& box = baked.late[static_cast<std::size_t>(index - kBaseCount) * 2 + (outlined ? 1 : 0)];
  if (box.page >= 0) return box;
  const Glyph& g = baked.glyphs[static_cast<std::size_t>(index)];
  if (!PlaceLate(g.w + 1, g.h + 1, box)) return box;
  Page& page = m_Pages[static_cast<std::size_t>(box.page)];
  const int face = m_GlyphFace[static_cast<std::size_t>(index)];
  const float scale = baked.faceScales[static_cast<std::size_t>(face)];
  const stbtt_fontinfo* info = m_Faces[static_cast<std::size_t>(face)].info.get();
  const int id = m_GlyphIds[static_cast<std::size_t>(index)];
  std::uint8_t* at = &(*page.late)[static_cast<std::size_t>(box.ay) * page.width + box.ax];
  const int pad = m_Pad;
  if (!outlined) {
    stbtt_MakeGlyphBitmap(info, at + pad * page.width + pad, g.w - 2 * pad, g.h - 2 * pad, page.width, scale, scale, id);
  } else {
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(g.w) * g.h, 0);
    stbtt_MakeGlyphBitmap(info, &cell[static_cast<std::size_t>(pad) * g.w + pad], g.w - 2 * pad, g.h - 2 * pad, g.w, scale, scale,
                          id);
    cell = Dilate(cell, g.w, g.h, m_Pad - 1);
    for (int y = 0; y < g.h; ++y)
      std::copy_n(&cell[static_cast<std::size_t>(y) * g.w], g.w, at + static_cast<std::size_t>(y) * page.width);
  }
  ++page.revision;
  ++m_Revision;
  return box;
}

// Shelves of about one height each, so glyphs of several sizes share a page without the small ones standing
// in rows as tall as the largest.
bool FontAtlas::PlaceLate(int w, int h, LateBox& box) const {
  for (std::size_t p = 0; p < m_Pages.size(); ++p) {
    Page& page = m_Pages[p];
    if (!page.late || w > page.width) continue;
    for (Shelf& shelf : page.shelves) {
      if (h <= shelf.height && h * 5 >= shelf.height * 4 && shelf.used + w <= page.width) {
        box.page = static_cast<int>(p);
        box.ax = shelf.used;
        box.ay = shelf.y;
        shelf.used += w;
        return true;
      }
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if (top + h <= page.height) {
      page.shelves.push_back({top, h, w});
      box.page = static_cast<int>(p);
      box.ax = 0;
      box.ay = top;
      return true;
    }
  }
  if (w > kAtlasWidth) {
    Log::Error("Glyph too large for the font atlas: " + std::to_string(w) + " x " + std::to_string(h));
    return false;
  }
  Page page;
  page.width = kAtlasWidth;
  page.height = std::max(kLatePageHeight, (h + TextureAtlas::kRowMultiple - 1) / TextureAtlas::kRowMultiple * TextureAtlas::kRowMultiple);
  page.late = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(page.width) * page.height, 0);
  page.face = page.late;
  page.outline = nullptr;
  m_Pages.push_back(std::move(page));
  ++m_Revision;
  return PlaceLate(w, h, box);
}

int FontAtlas::PageRevision(int page) const {
  return page >= 0 && page < PageCount() ? m_Pages[static_cast<std::size_t>(page)].revision : 0;
}

int FontAtlas::PageOfSize(int sizeIndex) const {
  if (sizeIndex < 0 || sizeIndex >= static_cast<int>(m_Sizes.size())) return 0;
  return m_Sizes[static_cast<std::size_t>(sizeIndex)].page;
}

int FontAtlas::Width(int page) const {
  return page >= 0 && page < PageCount() ? m_Pages[static_cast<std::size_t>(page)].width : 0;
}

int FontAtlas::Height(int page) const {
  return page >= 0 && page < PageCount() ? m_Pages[static_cast<std::size_t>(page)].height : 0;
}

bool FontAtlas::Covers(char32_t codepoint) const {
  if (!Ready()) return false;
  const int index = CharIndex(static_cast<std::uint32_t>(codepoint));
  return index >= 0 && m_Sizes.front().glyphs[static_cast<std::size_t>(index)].codepoint != 0;
}

std::vector<char32_t> FontAtlas::Missing(std::string_view text) const {
  std::vector<char32_t> missing;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp == U'\n' || Covers(cp)) continue;
    if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
  }
  return missing;
}

std::shared_ptr<const std::vector<std::uint8_t>> FontAtlas::SharedFaceCoverage(int page) const {
  return page >= 0 && page < PageCount() && m_Pages[static_cast<std::size_t>(page)].face ? m_Pages[static_cast<std::size_t>(page)].face
                                                                                         : NoCoverage();
}

std::shared_ptr<const std::vector<std::uint8_t>> FontAtlas::SharedOutlineCoverage(int page) const {
  return page >= 0 && page < PageCount() && m_Pages[static_cast<std::size_t>(page)].outline
             ? m_Pages[static_cast<std::size_t>(page)].outline
             : NoCoverage();
}

Image FontAtlas::ToImage(const std::vector<std::uint8_t>& coverage, int page) const {
  if (coverage.empty()) return {};
  Image image(Width(page), Height(page));
  Rgba8* out = image.Data();
  // Transparent texels stay white so filtering never darkens glyph edges.
  for (std::size_t i = 0; i < coverage.size(); ++i) out[i] = {255, 255, 255, coverage[i]};
  return image;
}

float FontAtlas::Kerning(const BakedSize& baked, int a, int b) const {
  // Pairs with the space were never kerned; lines keep the widths they always had. Only the first face is.
  if (a <= 0 || b <= 0 || a >= m_KernCount || b >= m_KernCount || m_Kerning.empty()) return 0;
  if (m_GlyphFace[static_cast<std::size_t>(a)] != 0 || m_GlyphFace[static_cast<std::size_t>(b)] != 0) return 0;
  std::int16_t& k = m_Kerning[static_cast<std::size_t>(a) * m_KernCount + b];
  if (k == kUnknownKerning) {
    const int ga = m_GlyphIds[static_cast<std::size_t>(a)], gb = m_GlyphIds[static_cast<std::size_t>(b)];
    k = ga && gb ? static_cast<std::int16_t>(std::clamp(stbtt_GetGlyphKernAdvance(m_Faces.front().info.get(), ga, gb), -32767, 32767)) : 0;
  }
  return k * baked.scale;
}

}  // namespace pim
