// A font baked at a few pixel sizes into one atlas image, with the layout a text renderer needs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/image.h"

struct stbtt_fontinfo;

namespace pim {

enum class TextAlign { Left, Center, Right };

// One glyph rectangle in text space (pixels at the asked size, x right, y down, origin at the anchor on
// the top edge of the first line) and its UVs on the atlas (v down). The rectangle includes the outline
// margin, so the same quad serves the plain image and the outline image.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextMetrics {
  float width = 0;   // widest line
  float height = 0;  // lines × line height
  int lines = 0;
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(FontAtlas&&) noexcept;
  FontAtlas& operator=(FontAtlas&&) noexcept;

  // Bakes ASCII printable characters plus × • … ° at each pixel size (the height from the highest
  // ascender to the lowest descender). outlineRadius > 0 also makes the dilated coverage image.
  // Logs and returns false when the font data is unusable or the glyphs do not fit.
  bool Build(std::vector<unsigned char> fontData, std::span<const int> pixelSizes, int outlineRadius = 2);
  // Reads resources/fonts/<fileName> beside the binary; none (with an error line) when missing.
  static std::optional<std::vector<unsigned char>> LoadFontFile(std::string_view fileName);

  bool Ready() const { return !m_Sizes.empty(); }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  // The glyphs' coverage, one byte a texel, Width() × Height(), row 0 at the top; they are drawn white.
  const std::vector<std::uint8_t>& FaceCoverage() const { return *SharedFaceCoverage(); }
  // The same glyphs grown by the outline radius, for drawing an outline or shadow under the text; empty
  // when no radius was asked for.
  const std::vector<std::uint8_t>& OutlineCoverage() const { return *SharedOutlineCoverage(); }
  // The same two, shared: a texture store holds them without a copy. Never changed once the build is done.
  std::shared_ptr<const std::vector<std::uint8_t>> SharedFaceCoverage() const;
  std::shared_ptr<const std::vector<std::uint8_t>> SharedOutlineCoverage() const;
  // The same two as white images with the coverage in alpha, made on each call.
  Image GetImage() const { return ToImage(FaceCoverage()); }
  Image GetOutlineImage() const { return ToImage(OutlineCoverage()); }
  int OutlineRadius() const { return m_Pad - 1; }

  float LineHeight(float size) const;
  float Ascent(float size) const;
  TextMetrics MeasureText(std::string_view utf8, float size) const;
  // Fills `out` (cleared first; reuse it to avoid allocating) with one quad per visible glyph.
  // Lines break at '\n'; each line is aligned on x = 0.
  void LayoutText(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out) const;
  std::vector<GlyphQuad> LayoutText(std::string_view utf8, float size, TextAlign align) const;

  static constexpr std::uint32_t kExtraCodepoints[] = {0xD7, 0x2022, 0x2026, 0xB0};

 private:
  struct Glyph {
    std::uint32_t codepoint = 0;
    float advance = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box relative to the pen on the baseline, padding included
    int ax = 0, ay = 0;                // top-left in the atlas
  };
  struct BakedSize {
    int pixels = 0;
    float scale = 0;  // font units to pixels
    float ascent = 0, lineHeight = 0;
    std::vector<Glyph> glyphs;  // in the order of CharIndex
  };

  static int CharIndex(std::uint32_t codepoint);
  const BakedSize& Pick(float size, float& scale) const;
  float LineWidth(const BakedSize& baked, float scale, std::string_view line) const;
  float Kerning(const BakedSize& baked, int a, int b) const;
  bool Place(std::span<const int> sizes, int ascent, int descent, int lineGap);
  Image ToImage(const std::vector<std::uint8_t>& coverage) const;

  std::vector<unsigned char> m_Data;
  std::unique_ptr<stbtt_fontinfo> m_Info;  // reads m_Data; kept for kerning pairs looked up on first use
  std::vector<int> m_GlyphIds;
  std::vector<BakedSize> m_Sizes;
  // Font units, [first × count + second]; kUnknownKerning until a text first puts the pair side by side.
  mutable std::vector<std::int16_t> m_Kerning;
  // Coverage, m_Width × m_Height, none before a build; a build makes new ones, so a store's share of the
  // last ones stays as it was.
  std::shared_ptr<const std::vector<std::uint8_t>> m_Face, m_Outline;
  int m_Width = 0, m_Height = 0;
  int m_Pad = 1;
};

}  // namespace pim
