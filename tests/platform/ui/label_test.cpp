// A label's text fits its rect: shrunk on one line down to a floor, then broken into lines, and only then
// smaller still; a looked-up text follows the language and a font baked again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/text/texts.h"
#include "platform/ui/atlas_font.h"
#include "platform/ui/label.h"

namespace pim {
namespace {

// Runs `Label::FitIn` and `MissingGlyphs` against a real font file rather than a fake, so widths
// come from actual glyphs. One font is baked for the whole suite and shared through `s_Font`, and
// `MakeLabel` hands out a fresh shrinking label that borrows it, so a label must not outlive the
// suite. The first test fits one caption into ever tighter rects. The second changes the text's
// language, then bakes a local font twice, leaving the shared one as it was.
class LabelFitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Font = new AtlasFont();
    ASSERT_TRUE(s_Font->Load("Comfortaa-Bold.ttf", {24, 32, 42, 56, 72, 96}));
  }
  static void TearDownTestSuite() {
    delete s_Font;
    s_Font = nullptr;
  }
  static std::unique_ptr<Label> MakeLabel(const std::string& text) {
    auto label = std::make_unique<Label>();
    label->font = s_Font;
    label->fontSize = 48;
    label->shrinkToFit = true;
    label->SetText(text);
    return label;
  }
  static AtlasFont* s_Font;
};
AtlasFont* LabelFitTest::s_Font = nullptr;

TEST_F(LabelFitTest, ShrinksToTheFloorThenWrapsThenSqueezesAndNeverLeavesItsRect) {
  // The rect is far wider than the caption, so this is its unshrunk width. The cases are built
  // from it and don't depend on the font's exact metrics.
  const Vec2 natural = MakeLabel("Watch a video to open it")->FitIn({5000, 500}, 1).block;
  ASSERT_GT(natural.x, 400);
  struct Case {
    const char* what;
    Vec2 rect;
    int lines;
    bool squeezed;
    float minScale, maxScale;
  };
  const Case cases[] = {
      {"room to spare: as it is", {natural.x + 50, 80}, 1, false, 1, 1},
      {"a fifth too wide: a little smaller", {natural.x * 0.8f, 80}, 1, false, 0.79f, 0.81f},
      {"twice too wide with room for two lines: wrapped at the floor or larger", {natural.x * 0.5f, 110}, 2, false, 0.7f, 1},
      {"twice too wide and one small line high: squeezed on one line", {natural.x * 0.5f, 40}, 1, true, 0.45f, 0.52f},
  };
  for (const Case& c : cases) {
    const auto label = MakeLabel("Watch a video to open it");
    const Label::Fit fit = label->FitIn(c.rect, 1);
    EXPECT_EQ(fit.lines, c.lines) << c.what;
    EXPECT_EQ(fit.squeezed, c.squeezed) << c.what;
    EXPECT_GE(fit.scale, c.minScale) << c.what;
    EXPECT_LE(fit.scale, c.maxScale) << c.what;
    // The hundredth of a unit allows for float rounding when a line is scaled to just fill the
    // rect.
    EXPECT_LE(fit.block.x, c.rect.x + 0.01f) << c.what;
    EXPECT_LE(fit.block.y, c.rect.y + 0.01f) << c.what;
    EXPECT_EQ(label->text(), "Watch a video to open it") << "the line breaks are the label's own";
  }
  // Without shrinking, a label says how far it runs out.
  const auto fixed = MakeLabel("Watch a video to open it");
  fixed->shrinkToFit = false;
  EXPECT_GT(fixed->FitIn({natural.x * 0.5f, 60}, 1).block.x, natural.x * 0.5f);
}

TEST_F(LabelFitTest, ALookedUpTextFollowsTheLanguageAndAFontBakedAgain) {
  const auto owned = MakeLabel("");
  Label& label = *owned;
  label.SetText(LocalText{"settings.language", {}});
  EXPECT_EQ(label.text(), "Language");
  // The English width is the yardstick for the pseudo language, whose text must come out over 1.3
  // times as wide without another `SetText`.
  const float english = label.FitIn({2000, 100}, 1).block.x;
  Texts::Use(Language::Pseudo());
  EXPECT_EQ(label.text(), "[Ĺàñğûàğé ëxţ]");
  EXPECT_GT(label.FitIn({2000, 100}, 1).block.x, english * 1.3f);
  Texts::Use(Language::English());
  EXPECT_EQ(label.text(), "Language");

  // Baked again without the accents' glyphs: the fit is made again, and the missing ones are named.
  AtlasFont plain;
  ASSERT_TRUE(plain.Load("Comfortaa-Bold.ttf", {24, 48}));
  label.font = &plain;
  label.SetText("Größe");
  // The missing characters are listed in the order the text meets them: ö before ß.
  EXPECT_EQ(label.MissingGlyphs(), (std::vector<char32_t>{U'ö', U'ß'}));
  const float before = label.FitIn({2000, 100}, 1).block.x;
  auto bytes = FontAtlas::LoadFontFile("Comfortaa-Bold.ttf");
  std::vector<std::vector<unsigned char>> faces{std::move(*bytes)};
  const char32_t extra[] = {U'ö', U'ß'};
  ASSERT_TRUE(plain.Bake("Comfortaa-Bold.ttf", std::move(faces), extra, {24, 48}));
  EXPECT_TRUE(label.MissingGlyphs().empty());
  // Neither the font pointer nor the text was set again, so a new width can only come from the
  // label noticing the second bake.
  EXPECT_NE(label.FitIn({2000, 100}, 1).block.x, before) << "laid out again with the new glyphs";
}

}  // namespace
}  // namespace pim
