// A font baked at a few pixel sizes into one atlas image, with the layout a text renderer needs.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/image.h"

struct stbtt_fontinfo;

namespace pim {

enum class TextAlign { Left, Center, Right };

// One glyph rectangle in text space (pixels at the asked size, x right, y down, origin at the anchor on
// the top edge of the first line) and its UVs on the atlas (v down). The rectangle includes the outline
// margin, so the same quad serves the plain image and the outline image, except that a glyph drawn on first
// use keeps its outline elsewhere on its page (see LayoutText).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  int page = -1;  // the atlas page holding it; -1 for the page of the size it was laid out at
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
  // The same, with more characters (`extra`, any order) and more typefaces for the scripts the first lacks:
  // each character comes from the first face that has it, every face drawn at the first one's em size on
  // its baseline. A character no face has is left out (Covers says so). When the basic glyphs outgrow one
  // page the sizes are shared out over pages, the largest first, each size on one page. The extra characters
  // are measured here but drawn only when a text first lays them out at a size (a language's script at six
  // sizes is several times the basic set, and a screen shows a few of its characters at each size).
  bool Build(std::vector<std::vector<unsigned char>> faces, std::span<const char32_t> extra,
             std::span<const int> pixelSizes, int outlineRadius = 2);
  // Reads resources/fonts/<fileName> beside the binary; none (with an error line) when missing.
  static std::optional<std::vector<unsigned char>> LoadFontFile(std::string_view fileName);

  bool Ready() const { return !m_Sizes.empty(); }
  // The basic set's pages, then those the extra characters are drawn onto as texts need them.
  int PageCount() const { return static_cast<int>(m_Pages.size()); }
  // Moves on whenever glyphs are drawn onto the page after the build; its image is then new.
  int PageRevision(int page) const;
  // Moves on with any page's revision (and a page added).
  int Revision() const { return m_Revision; }
  // The page the glyphs of a baked size (by ascending index) are on.
  int PageOfSize(int sizeIndex) const;
  int Width(int page = 0) const;
  int Height(int page = 0) const;
  // The glyphs' coverage, one byte a texel, Width() × Height(), row 0 at the top; they are drawn white.
  const std::vector<std::uint8_t>& FaceCoverage(int page = 0) const { return *SharedFaceCoverage(page); }
  // The same glyphs grown by the outline radius, for drawing an outline or shadow under the text; empty
  // when no radius was asked for, and on the extra characters' pages, which hold both kinds of box.
  const std::vector<std::uint8_t>& OutlineCoverage(int page = 0) const { return *SharedOutlineCoverage(page); }
  // The same two, shared: a texture store holds them without a copy. The basic set's never change once the
  // build is done; the extra characters' pages get glyphs as texts need them (PageRevision).
  std::shared_ptr<const std::vector<std::uint8_t>> SharedFaceCoverage(int page = 0) const;
  std::shared_ptr<const std::vector<std::uint8_t>> SharedOutlineCoverage(int page = 0) const;
  // The same two as white images with the coverage in alpha, made on each call.
  Image GetImage(int page = 0) const { return ToImage(FaceCoverage(page), page); }
  Image GetOutlineImage(int page = 0) const { return ToImage(OutlineCoverage(page), page); }
  int OutlineRadius() const { return m_Pad - 1; }

  // Whether the character has a glyph of its own (spaces of every width count as the space).
  bool Covers(char32_t codepoint) const;
  // The characters of a text that would show as the replacement mark, each once, in order.
  std::vector<char32_t> Missing(std::string_view utf8) const;

  float LineHeight(float size) const;
  float Ascent(float size) const;
  TextMetrics MeasureText(std::string_view utf8, float size) const;
  // Fills `out` (cleared first; reuse it to avoid allocating) with one quad per visible glyph.
  // Lines break at '\n'; each line is aligned on x = 0. An extra character's glyph is drawn at this size the
  // first time it is laid out, with `outlined` as a grown box of its own for the outline pass: its quads then
  // have other UVs than the face's, on the page's face image.
  void LayoutText(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out,
                  bool outlined = false) const;
  std::vector<GlyphQuad> LayoutText(std::string_view utf8, float size, TextAlign align, bool outlined = false) const;
  // The text with line breaks put where lines would grow wider than maxWidth pixels at that size: at spaces,
  // after hyphens, and between the characters of scripts written without spaces (not before closing marks
  // nor after opening ones). A word wider than a line is left whole. Breaks already in the text stay.
  std::string Wrap(std::string_view utf8, float size, float maxWidth) const;

  static constexpr std::uint32_t kExtraCodepoints[] = {0xD7, 0x2022, 0x2026, 0xB0};
  // Printable ASCII and the extra codepoints: the glyphs every bake draws up front.
  static constexpr int kBaseGlyphCount = 95 + static_cast<int>(std::size(kExtraCodepoints));

 private:
  struct Glyph {
    std::uint32_t codepoint = 0;
    float advance = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box relative to the pen on the baseline, padding included
    int ax = 0, ay = 0;                // top-left in the atlas
  };
  // Where an extra character's glyph was drawn at one size, face or outline (the glyph's box, padding
  // included); page -1 until first use.
  struct LateBox {
    int page = -1;
    int ax = 0, ay = 0;
  };
  struct BakedSize {
    int pixels = 0;
    float scale = 0;  // font units to pixels
    float ascent = 0, lineHeight = 0;
    int page = 0;
    std::vector<float> faceScales;  // the same for each face
    std::vector<Glyph> glyphs;  // in the order of CharIndex
    mutable std::vector<LateBox> late;  // two per extra character: face, outline
  };
  struct Face {
    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;  // reads data; kept for kerning pairs looked up on first use
  };
  struct Shelf {
    int y, height, used;
  };
  struct Page {
    int width = 0, height = 0;
    // Coverage, width × height; a build makes new ones, so a store's share of the last ones stays as it was.
    std::shared_ptr<const std::vector<std::uint8_t>> face, outline;
    // An extra characters' page: its face coverage, written as glyphs are drawn, and its free room.
    std::shared_ptr<std::vector<std::uint8_t>> late;
    std::vector<Shelf> shelves;
    int revision = 0;
  };
  struct Box {
    int size, glyph, h;
  };

  int CharIndex(std::uint32_t codepoint) const;
  int GlyphOrReplacement(const BakedSize& baked, std::uint32_t codepoint) const;
  const BakedSize& Pick(float size, float& scale) const;
  float LineWidth(const BakedSize& baked, float scale, std::string_view line) const;
  float Kerning(const BakedSize& baked, int a, int b) const;
  bool Place(std::span<const int> sizes);
  bool PackPage(std::vector<Box>& boxes, int page, int& usedHeight);
  const LateBox& DrawLate(const BakedSize& baked, int index, bool outlined) const;
  bool PlaceLate(int w, int h, LateBox& box) const;
  Image ToImage(const std::vector<std::uint8_t>& coverage, int page) const;

  std::vector<Face> m_Faces;
  std::vector<std::uint32_t> m_Codepoints;  // by glyph index: the base set, then the extra characters
  std::vector<int> m_GlyphFace;
  std::vector<int> m_GlyphIds;
  std::vector<std::pair<std::uint32_t, int>> m_ExtraIndex;  // extra characters by code point, to their index
  int m_KernCount = 0;  // glyphs [0, m_KernCount) are the first face's, which alone is kerned
  std::vector<BakedSize> m_Sizes;
  // Font units, [first × m_KernCount + second]; kUnknownKerning until a text first puts the pair side by side.
  mutable std::vector<std::int16_t> m_Kerning;
  mutable std::vector<Page> m_Pages;
  mutable int m_Revision = 0;
  int m_Pad = 1;
};

}  // namespace pim
