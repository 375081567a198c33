// The baked font: glyph coverage, measuring, layout and refusal of bad font data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/render/font_atlas.h"
#include "support/png_size.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Holds one atlas of a single face, baked at 24 and 48 pixels with an outline radius of 2. It is
// built once for the suite and shared through a static pointer, so a test may measure, lay out and
// read images but must not build it again, or the tests after it would see another font.
class FontAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Font = new FontAtlas();
    auto bytes = FontAtlas::LoadFontFile("Comfortaa-Bold.ttf");
    // A fatal check, because the bytes are dereferenced two lines further down.
    ASSERT_TRUE(bytes.has_value());
    const int sizes[] = {24, 48};
    ASSERT_TRUE(s_Font->Build(std::move(*bytes), sizes, 2));
  }
  static void TearDownTestSuite() {
    delete s_Font;
    s_Font = nullptr;
  }
  // Total coverage under a quad in the given atlas image.
  static long Coverage(const Image& img, const GlyphQuad& q) {
    long sum = 0;
    // Truncating is exact here only because uvs name whole texels, which
    // ATrimmedAtlasKeepsGlyphsOnWholeTexels checks. The end row and column are exclusive, and a
    // fully covered texel adds 255.
    for (int y = static_cast<int>(q.v0 * img.Height()); y < static_cast<int>(q.v1 * img.Height()); ++y)
      for (int x = static_cast<int>(q.u0 * img.Width()); x < static_cast<int>(q.u1 * img.Width()); ++x) sum += img.At(x, y).a;
    return sum;
  }
  static FontAtlas* s_Font;
};
FontAtlas* FontAtlasTest::s_Font = nullptr;

TEST_F(FontAtlasTest, EveryVisibleGlyphHasCoverageAndTheOutlineIsWider) {
  // The question mark doubles as the replacement mark, so its place in the atlas tells whether a
  // symbol fell back to it.
  const GlyphQuad question = s_Font->LayoutText("?", 24, TextAlign::Left).at(0);
  std::string all;
  // Codes 33 to 126 are the 94 visible ASCII characters. The space is left out since it has no
  // coverage to find, and c ends at 127, which still fits a signed char.
  for (char c = 33; c < 127; ++c) all += c;
  all += "\u00d7\u2022\u2026\u00b0";
  const Image face = s_Font->GetImage(), grown = s_Font->GetOutlineImage();
  for (float size : {24.0f, 48.0f}) {
    std::vector<GlyphQuad> quads = s_Font->LayoutText(all, size, TextAlign::Left);
    ASSERT_EQ(quads.size(), 94u + 4u) << size;
    for (std::size_t i = 0; i < quads.size(); ++i) {
      long plain = Coverage(face, quads[i]);
      EXPECT_GT(plain, 0) << "glyph " << i << " at " << size;
      // The same uvs are used on both images, so the outline must share the face's layout and each
      // glyph's box must leave room for the growth.
      EXPECT_GT(Coverage(grown, quads[i]), plain) << i;
      // The first box may reach up to 4 pixels left of the pen's start; each later one starts no
      // further left than the box before it.
      EXPECT_GE(quads[i].x0, i == 0 ? -4.0f : quads[i - 1].x0) << "pen moves right";
    }
    // The extra symbols have glyphs of their own rather than the replacement mark.
    for (std::size_t i = 94; i < quads.size() && size == 24; ++i) EXPECT_NE(quads[i].u0, question.u0) << i;
  }
}

// The outline is the face grown by its radius: every texel holds the largest coverage of the square around it.
// The atlas keeps only the rows its glyphs use, and every glyph's uvs still name whole texel rows and
// columns, so a renderer that truncates uv × size reads exactly the glyph's box.
TEST_F(FontAtlasTest, ATrimmedAtlasKeepsGlyphsOnWholeTexels) {
  const int w = s_Font->Width(), h = s_Font->Height();
  EXPECT_EQ(h % 8, 0);
  float lowest = 0;
  for (float size : {24.0f, 48.0f}) {
    // Letters with descenders, the bar and the underscore are there to reach the lowest rows in
    // use.
    for (const GlyphQuad& q : s_Font->LayoutText("AgjyQ|@~_x0", size, TextAlign::Left)) {
      lowest = std::max(lowest, q.v1 * h);
      for (float t : {q.u0 * w, q.u1 * w, q.v0 * h, q.v1 * h}) {
        // Truncating and rounding must agree: an edge that comes out as 16.9999 rounds to 17 but
        // truncates to 16, and a renderer would read the row above the glyph.
        EXPECT_EQ(static_cast<float>(static_cast<int>(t)), std::round(t)) << t << " at size " << size;
      }
    }
  }
  // Rounding the height up to a multiple of 8 can leave up to 7 spare rows, and 4 more are
  // allowed. With a height of 400, the lowest box must end past row 388.
  EXPECT_GT(lowest, static_cast<float>(h - 8 - 4)) << "rows past the lowest glyph are trimmed";
}

TEST_F(FontAtlasTest, OutlineTexelsAreTheMaximumOfTheSquareAroundThem) {
  const Image face = s_Font->GetImage(), grown = s_Font->GetOutlineImage();
  const int r = s_Font->OutlineRadius();
  ASSERT_EQ(r, 2);
  ASSERT_EQ(grown.Width(), face.Width());
  ASSERT_EQ(grown.Height(), face.Height());
  // Mismatches are counted and checked once at the end, so a broken outline gives one failure
  // instead of one for each texel.
  int wrong = 0;
  for (int y = 0; y < face.Height(); ++y) {
    for (int x = 0; x < face.Width(); ++x) {
      std::uint8_t best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int sx = x + dx, sy = y + dy;
          // Neighbours beyond the image count as no coverage. Elsewhere a radius of 2 makes a
          // square of 25 texels.
          if (sx >= 0 && sy >= 0 && sx < face.Width() && sy < face.Height()) best = std::max(best, face.At(sx, sy).a);
        }
      // Red is checked as well because the outline texels must be white for a tint to give its own
      // colour; coverage is in alpha.
      wrong += grown.At(x, y).a != best || grown.At(x, y).r != 255;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(FontAtlasTest, KerningPairsTightenLinesAndStayTheSameOnReuse) {
  // The two letters measured separately carry no kerning, which makes their sum the width to
  // compare the pair with.
  const float apart = s_Font->MeasureText("A", 48).width + s_Font->MeasureText("V", 48).width;
  const float kerned = s_Font->MeasureText("AV", 48).width;
  EXPECT_LT(kerned, apart - 1.0f);
  // A lower bound, so that a kerning value applied in the wrong scale, pulling the letters onto
  // each other, fails too.
  EXPECT_GT(kerned, apart * 0.7f);
  EXPECT_FLOAT_EQ(s_Font->MeasureText("AV", 48).width, kerned);
  // The pair at 24 is exactly half the pair at 48, so kerning has to scale with the size and not
  // be rounded for each.
  EXPECT_FLOAT_EQ(s_Font->MeasureText("AV", 24).width * 2, kerned);
  // The space is never kerned.
  EXPECT_FLOAT_EQ(s_Font->MeasureText("A V", 48).width, apart + s_Font->MeasureText(" ", 48).width);
}

TEST_F(FontAtlasTest, MeasuresGrowWithTextAndFollowLines) {
  float previous = 0;
  for (const char* text : {"1", "12", "123 coins", "123 coins \u00d7 2"}) {
    TextMetrics m = s_Font->MeasureText(text, 24);
    EXPECT_GT(m.width, previous) << text;
    previous = m.width;
  }
  EXPECT_GT(s_Font->MeasureText("WWW", 24).width, s_Font->MeasureText("iii", 24).width);
  // Both sizes are baked, so this compares two bakes and allows 4 pixels. Size 36 below is not
  // baked and must be 36/48 = 0.75 of the larger one almost exactly.
  EXPECT_NEAR(s_Font->MeasureText("Level", 48).width, 2 * s_Font->MeasureText("Level", 24).width, 4.0f);
  // Between baked sizes the larger one is scaled down.
  EXPECT_NEAR(s_Font->MeasureText("Level", 36).width, 0.75f * s_Font->MeasureText("Level", 48).width, 0.01f);
  // The second line is the wider one, so the width has to be the maximum over the lines, neither
  // the first line's nor the sum.
  TextMetrics two = s_Font->MeasureText("Next\nLevel 12", 24);
  EXPECT_EQ(two.lines, 2);
  EXPECT_FLOAT_EQ(two.height, 2 * s_Font->LineHeight(24));
  EXPECT_FLOAT_EQ(two.width, s_Font->MeasureText("Level 12", 24).width);
  EXPECT_EQ(s_Font->MeasureText("", 24).width, 0);
}

TEST_F(FontAtlasTest, AlignmentPlacesLinesAroundTheAnchor) {
  TextMetrics m = s_Font->MeasureText("Play", 48);
  std::vector<GlyphQuad> left = s_Font->LayoutText("Play", 48, TextAlign::Left);
  std::vector<GlyphQuad> centre = s_Font->LayoutText("Play", 48, TextAlign::Center);
  std::vector<GlyphQuad> right = s_Font->LayoutText("Play", 48, TextAlign::Right);
  ASSERT_EQ(left.size(), 4u);
  // Centring moves the line left by half its measured width and right alignment by all of it, so
  // measuring and layout have to agree on the width.
  EXPECT_NEAR(centre[0].x0 - left[0].x0, -m.width / 2, 1.0f);
  EXPECT_NEAR(right[0].x0 - left[0].x0, -m.width, 1.0f);
  // The anchor is the top of the first line, not its baseline; a box may stick out above it by
  // less than 4 pixels.
  EXPECT_GT(left[0].y0, -4.0f);
  std::vector<GlyphQuad> lines = s_Font->LayoutText("A\nA", 48, TextAlign::Left);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[1].y0 - lines[0].y0, s_Font->LineHeight(48));
  // Unknown characters and broken UTF-8 show as the replacement mark instead of vanishing.
  EXPECT_EQ(s_Font->LayoutText("\xe4\xb8\xad\xff", 24, TextAlign::Left).size(), 2u);
}

// A second face for the characters the typeface lacks, and more characters than the basic set.
class FontAtlasFacesTest : public ::testing::Test {
 protected:
  // The order of the faces is their priority: the second one serves characters the first lacks.
  // The check is a non-fatal one because a fatal check cannot be used in a function that returns a
  // value.
  static FontAtlas Build(std::u32string_view extra, std::vector<int> sizes) {
    std::vector<std::vector<unsigned char>> faces;
    faces.push_back(*FontAtlas::LoadFontFile("Comfortaa-Bold.ttf"));
    faces.push_back(*FontAtlas::LoadFontFile("NotoSansCJK-Bold-names.otf"));
    FontAtlas atlas;
    EXPECT_TRUE(atlas.Build(std::move(faces), std::vector<char32_t>(extra.begin(), extra.end()), sizes, 2));
    return atlas;
  }
};

TEST_F(FontAtlasFacesTest, EachCharacterComesFromTheFirstFaceThatHasItOnTheSameLine) {
  // The last character is asked for although neither face has it, which sets it apart from one
  // that was not asked for.
  const FontAtlas atlas = Build(U"äß日本語한국어\U00010348", {48});
  EXPECT_TRUE(atlas.Covers(U'ä'));
  EXPECT_TRUE(atlas.Covers(U'語'));
  EXPECT_TRUE(atlas.Covers(U'\u00A0')) << "a no-break space is a space";
  EXPECT_FALSE(atlas.Covers(U'中')) << "not asked for";
  // The ö and 中 were not asked for and U+10348 is in neither face; ß was asked for and is covered.
  // 中 occurs twice in the text but is listed once.
  EXPECT_EQ(atlas.Missing("Größe 日本語 中\U00010348 中"), (std::vector<char32_t>{U'ö', U'中', U'\U00010348'}));
  // The ideograph sits on the typeface's line: as tall as its capitals give or take a fifth, and inside the line.
  const std::vector<GlyphQuad> quads = atlas.LayoutText("H語", 48, TextAlign::Left);
  ASSERT_EQ(quads.size(), 2u);
  const float capital = quads[0].y1 - quads[0].y0, ideograph = quads[1].y1 - quads[1].y0;
  EXPECT_GT(ideograph, capital * 0.8f);
  EXPECT_LT(ideograph, capital * 1.4f);
  // The box may pass the line's top and bottom by 4 pixels each, so stacked lines of mixed scripts
  // do not run into each other by more than that.
  EXPECT_GE(quads[1].y0, -4.0f);
  EXPECT_LE(quads[1].y1, atlas.LineHeight(48) + 4.0f);
  const Image face = atlas.GetImage();
  long ink = 0;
  for (int y = static_cast<int>(quads[1].v0 * face.Height()); y < static_cast<int>(quads[1].v1 * face.Height()); ++y)
    for (int x = static_cast<int>(quads[1].u0 * face.Width()); x < static_cast<int>(quads[1].u1 * face.Width()); ++x) ink += face.At(x, y).a;
  EXPECT_GT(ink, 255 * 100) << "the ideograph is drawn";
}

TEST_F(FontAtlasFacesTest, GlyphsThatOutgrowAPageShareSizesOutOverPagesEachSizeWhole) {
  // PageOfSize takes an index into this list and not a pixel size, so 3 below means 280.
  const std::vector<int> sizes{160, 200, 240, 280};
  const FontAtlas atlas = Build(U"", sizes);
  ASSERT_TRUE(atlas.Ready());
  ASSERT_GE(atlas.PageCount(), 2);
  EXPECT_EQ(atlas.PageOfSize(3), 0) << "the largest size first";
  for (int size = 0; size < 4; ++size) {
    const int page = atlas.PageOfSize(size);
    const Image face = atlas.GetImage(page);
    ASSERT_GT(face.Height(), 0);
    EXPECT_LE(face.Height(), 4096);
    for (const GlyphQuad& q : atlas.LayoutText("Wg", static_cast<float>(sizes[static_cast<std::size_t>(size)]), TextAlign::Left)) {
      // Every glyph of a size must be on the page named for that size, so that text in one size
      // can be drawn from one texture.
      EXPECT_EQ(q.page, page);
      long ink = 0;
      for (int y = static_cast<int>(q.v0 * face.Height()); y < static_cast<int>(q.v1 * face.Height()); ++y)
        for (int x = static_cast<int>(q.u0 * face.Width()); x < static_cast<int>(q.u1 * face.Width()); ++x) ink += face.At(x, y).a;
      // At least the worth of 50 fully covered texels, which shows the uvs point at drawn glyphs
      // on this page rather than at empty space.
      EXPECT_GT(ink, 255 * 50) << "size " << sizes[static_cast<std::size_t>(size)] << " on page " << page;
    }
  }
}

// A script's characters are drawn when a text first needs them, at that size only, onto pages of their own
// shared by every size; a glyph is drawn once, and its outline box is its face grown by the radius.
TEST_F(FontAtlasFacesTest, ExtraCharactersAreDrawnOnFirstUseOntoSharedPages) {
  std::u32string many;
  // The ends are exclusive: 127 Latin and 64 Cyrillic letters, with the three ideographs 194
  // characters in all.
  for (char32_t c = 0x100; c < 0x17F; ++c) many += c;  // Latin Extended-A
  for (char32_t c = 0x410; c < 0x450; ++c) many += c;  // Cyrillic
  many += U"日本語";
  const std::vector<int> sizes{24, 48, 96};
  const FontAtlas atlas = Build(many, sizes);
  ASSERT_EQ(atlas.PageCount(), 1) << "nothing beyond the basic set is drawn at first";
  // The revision tells a holder of the pages that their texels changed. It must rise when a layout
  // draws new glyphs and stay when it finds them all drawn.
  const int before = atlas.Revision();
  // Layout draws missing glyphs even through a const atlas, so page counts and images fetched
  // before this call are out of date after it.
  const std::vector<GlyphQuad> face = atlas.LayoutText("Ж語", 48, TextAlign::Left);
  ASSERT_EQ(face.size(), 2u);
  ASSERT_EQ(atlas.PageCount(), 2);
  EXPECT_GT(atlas.Revision(), before);
  EXPECT_TRUE(atlas.OutlineCoverage(1).empty()) << "a late page keeps outline boxes in its face image";
  const int drawn = atlas.Revision();
  (void)atlas.LayoutText("語Ж", 48, TextAlign::Left);
  EXPECT_EQ(atlas.Revision(), drawn) << "drawn once";

  // The outline box: the same spot of the line, holding the face's texels grown by the radius.
  const std::vector<GlyphQuad> grown = atlas.LayoutText("Ж語", 48, TextAlign::Left, true);
  ASSERT_EQ(grown.size(), 2u);
  // Fetched after both layouts, so the page holds the face boxes and the outline boxes whichever
  // call drew them.
  const Image page = atlas.GetImage(1);
  const int r = atlas.OutlineRadius();
  for (std::size_t i = 0; i < 2; ++i) {
    const GlyphQuad &f = face[i], &o = grown[i];
    EXPECT_EQ(f.page, 1);
    EXPECT_EQ(o.page, 1);
    // Both boxes sit at the same place on the screen, which lets a renderer put the face right
    // over its outline without an offset.
    EXPECT_FLOAT_EQ(o.x0, f.x0);
    EXPECT_FLOAT_EQ(o.y1, f.y1);
    // The corner is folded into one number, with u weighted so that a difference in v, at most 1,
    // hardly ever cancels one in u.
    EXPECT_NE(o.u0 * 1000 + o.v0, f.u0 * 1000 + f.v0) << "a box of its own";
    // Rounded, since uv times size can come out just below the whole number.
    const int fx = static_cast<int>(std::lround(f.u0 * page.Width())), fy = static_cast<int>(std::lround(f.v0 * page.Height()));
    // The box's size on the screen serves as its size in texels, which holds because 48 is a baked
    // size and needs no scaling.
    const int w = static_cast<int>(std::lround(f.x1 - f.x0)), h = static_cast<int>(std::lround(f.y1 - f.y0));
    const int ox = static_cast<int>(std::lround(o.u0 * page.Width())), oy = static_cast<int>(std::lround(o.v0 * page.Height()));
    long ink = 0;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t best = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int sx = x + dx, sy = y + dy;
            // Neighbours are limited to the glyph's own box, not the page, or coverage from the
            // glyph beside it would count towards this one's outline.
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) best = std::max(best, page.At(fx + sx, fy + sy).a);
          }
        wrong += page.At(ox + x, oy + y).a != best;
        // Summed so that two empty boxes, which match each other perfectly, cannot pass.
        ink += best;
      }
    EXPECT_EQ(wrong, 0) << "glyph " << i;
    EXPECT_GT(ink, 255 * 200) << "glyph " << i;
  }

  // Every character at every size: more pages, and no box on another.
  struct Spot {
    // A box in whole texels of its page; x1 and y1 are exclusive.
    int page, x0, y0, x1, y1;
  };
  std::vector<Spot> spots;
  std::string all;
  for (char32_t c : many) utf8::Append(all, c);
  for (int pixels : sizes)
    for (bool outlined : {false, true})
      for (const GlyphQuad& q : atlas.LayoutText(all, static_cast<float>(pixels), TextAlign::Left, outlined)) {
        // The size is looked up for each quad's own page, as the text spreads over several pages
        // that need not be equally high.
        const float w = static_cast<float>(atlas.Width(q.page)), h = static_cast<float>(atlas.Height(q.page));
        spots.push_back({q.page, static_cast<int>(std::lround(q.u0 * w)), static_cast<int>(std::lround(q.v0 * h)),
                         static_cast<int>(std::lround(q.u1 * w)), static_cast<int>(std::lround(q.v1 * h))});
      }
  EXPECT_GT(atlas.PageCount(), 3);
  // Sorting by page first lets the search below stop at the page's end, and sorting by corner puts
  // equal boxes side by side for the removal that follows.
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return std::tie(a.page, a.x0, a.y0) < std::tie(b.page, b.x0, b.y0); });
  // One box may be used by several characters, as with those that fall back to the replacement
  // mark. Left in, such repeats would count as overlapping themselves.
  spots.erase(std::unique(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.page == b.page && a.x0 == b.x0 && a.y0 == b.y0; }), spots.end());
  // Two boxes overlap when each starts before the other ends, on both axes. Columns 0 to 10 and 10
  // to 20 touch without overlapping.
  int overlaps = 0;
  for (std::size_t i = 0; i < spots.size(); ++i)
    for (std::size_t j = i + 1; j < spots.size() && spots[j].page == spots[i].page; ++j)
      overlaps += spots[i].x0 < spots[j].x1 && spots[j].x0 < spots[i].x1 && spots[i].y0 < spots[j].y1 && spots[j].y0 < spots[i].y1;
  EXPECT_EQ(overlaps, 0);
}

TEST_F(FontAtlasFacesTest, WrapsAtSpacesAfterHyphensAndBetweenIdeographsButNotBeforeClosingMarks) {
  const FontAtlas atlas = Build(U"日本語简体中文「」。", {24});
  // Limits come from the font's own measure, mostly with a pixel to spare, so the cases hold
  // without fixed numbers for glyph widths.
  const auto width = [&](const char* text) { return atlas.MeasureText(text, 24).width; };
  struct Case {
    const char* text;
    float maxWidth;
    const char* wrapped;
  };
  // A space at a break is dropped and a hyphen is kept, and a word wider than the limit stays
  // whole. In the last case 「日本 would fit, but the next character is a closing mark that may not
  // start a line, so 本 moves down with it, giving 「日, then 本」。, then 中文.
  const Case cases[] = {
      {"Drag the pieces onto the board", width("Drag the pieces") + 1, "Drag the pieces\nonto the board"},
      {"Drag the pieces onto the board", width("Drag the") + 1, "Drag the\npieces\nonto the\nboard"},
      {"fits as it is", width("fits as it is") + 1, "fits as it is"},
      {"Unbreakable words", width("Unbr"), "Unbreakable\nwords"},
      {"well-known", width("well-") + 1, "well-\nknown"},
      {"kept\nbreak here", width("break") + 1, "kept\nbreak\nhere"},
      {"日本語简体中文", width("日本語") + 1, "日本語\n简体中\n文"},
      {"「日本」。中文", width("「日本") + 1, "「日\n本」。\n中文"},
  };
  for (const Case& c : cases) EXPECT_EQ(atlas.Wrap(c.text, 24, c.maxWidth), c.wrapped) << c.text;
}

TEST(FontAtlasFailures, BadFontDataAndMissingFilesAreRefused) {
  CaptureLogSink log;
  FontAtlas font;
  const int sizes[] = {24};
  // Sixty-four bytes of value 7 have no font header, so the build must fail on the data itself.
  EXPECT_FALSE(font.Build(std::vector<unsigned char>(64, 7), sizes));
  EXPECT_FALSE(font.Ready());
  // A font that failed to build still answers: it measures zero and lays out nothing, so callers
  // need no check before drawing text.
  EXPECT_EQ(font.MeasureText("abc", 24).width, 0);
  EXPECT_TRUE(font.LayoutText("abc", 24, TextAlign::Left).empty());
  EXPECT_TRUE(log.ContainsError("not a usable TrueType font"));
  EXPECT_FALSE(FontAtlas::LoadFontFile("Missing.ttf").has_value());
  // The file name is a real font's; it is the directory part that gets the name refused.
  EXPECT_FALSE(FontAtlas::LoadFontFile("../fonts/Comfortaa-Bold.ttf").has_value());
  EXPECT_TRUE(log.ContainsError("Refused font name"));
}

}  // namespace
}  // namespace pim

namespace pim {
namespace {

// Sample lines drawn from the atlas with their outline: each line's glyphs land in its band in its colours.
TEST_F(FontAtlasTest, WritesTextSample) {
  Image sheet(640, 200);
  sheet.Fill({46, 53, 99, 255});
  // Draws a line at one atlas texel per pixel, which suits only the baked sizes 24 and 48 used
  // below. The glyph's coverage mixes the tint into what is already on the sheet.
  auto draw = [&](const Image& src, const char* text, float size, int ox, int oy, Rgba8 tint) {
    for (const GlyphQuad& q : s_Font->LayoutText(text, size, TextAlign::Left)) {
      int sx = static_cast<int>(q.u0 * src.Width()), sy = static_cast<int>(q.v0 * src.Height());
      for (int y = 0; y < static_cast<int>(q.y1 - q.y0); ++y)
        for (int x = 0; x < static_cast<int>(q.x1 - q.x0); ++x) {
          int dx = ox + static_cast<int>(q.x0) + x, dy = oy + static_cast<int>(q.y0) + y;
          // A box may start a little left of or above its origin, so pixels off the sheet are
          // skipped.
          if (dx < 0 || dy < 0 || dx >= sheet.Width() || dy >= sheet.Height()) continue;
          float a = src.At(sx + x, sy + y).a / 255.0f;
          Rgba8& d = sheet.At(dx, dy);
          // With coverage 51 the share is 0.2, and red going from 46 towards 255 becomes 46 + 209
          // × 0.2 = 87.8, stored as 87.
          d = {static_cast<std::uint8_t>(d.r + (tint.r - d.r) * a), static_cast<std::uint8_t>(d.g + (tint.g - d.g) * a),
               static_cast<std::uint8_t>(d.b + (tint.b - d.b) * a), 255};
        }
    }
  };
  const char* lines[] = {"Level 12 \u2022 250 coins \u00d7 2\u2026 30\u00b0", "Pack Complete!"};
  // The outline goes first: it covers the face's area as well and would hide the letters if drawn
  // after them.
  draw(s_Font->GetOutlineImage(), lines[0], 24, 16, 20, {30, 25, 60, 255});
  draw(s_Font->GetImage(), lines[0], 24, 16, 20, {255, 255, 255, 255});
  draw(s_Font->GetOutlineImage(), lines[1], 48, 16, 70, {30, 25, 60, 255});
  draw(s_Font->GetImage(), lines[1], 48, 16, 70, {255, 214, 102, 255});
  draw(s_Font->GetImage(), "Tap a piece and drag it onto the board", 24, 16, 150, {255, 255, 255, 255});

  // Counts pixels of a colour in a band of rows.
  auto count = [&](int y0, int y1, Rgba8 c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < sheet.Width(); ++x) {
        const Rgba8 p = sheet.At(x, y);
        // A tolerance of 12 for each channel counts nearly full coverage and leaves out most
        // blended edges. The background's 46, 53, 99 is 16, 28 and 39 away from the dark outline
        // colour, so bare background is not counted as outline.
        n += std::abs(p.r - c.r) < 12 && std::abs(p.g - c.g) < 12 && std::abs(p.b - c.b) < 12;
      }
    return n;
  };
  const Rgba8 gold{255, 214, 102, 255}, dark{30, 25, 60, 255}, white{255, 255, 255, 255};
  const int big = static_cast<int>(s_Font->LineHeight(48));
  EXPECT_GT(count(70, 70 + big, gold), 1500) << "the 48 px line is gold";
  EXPECT_GT(count(70, 70 + big, dark), 300) << "and outlined";
  EXPECT_EQ(count(70, 70 + big, white), 0);
  EXPECT_GT(count(150, 150 + static_cast<int>(s_Font->LineHeight(24)), white), 400);
  // These ten rows lie above the last line's origin, so a glyph placed too high or a line too tall
  // shows up here.
  EXPECT_EQ(count(140, 150, gold) + count(140, 150, white), 0) << "nothing between the lines";
  const float width = s_Font->MeasureText("Tap a piece and drag it onto the board", 24).width;
  // The 16 is the left margin the line was drawn with; without this check a line cut off at the
  // sheet's edge would go unnoticed, as drawing skips what falls outside.
  EXPECT_LT(16 + width, static_cast<float>(sheet.Width())) << "the longest line fits the sample";

  test::TempDir dir;
  ASSERT_TRUE(sheet.WritePng(dir.File("font_sample.png")));
  EXPECT_EQ(test::PngSize(dir.File("font_sample.png")), std::make_pair(640, 200));
}

}  // namespace
}  // namespace pim
