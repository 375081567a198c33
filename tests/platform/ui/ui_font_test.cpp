// Which baked sizes a screen needs: exactly those the nearest-size rule can pick for the text it shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_font.h"

namespace pim {
namespace {

class LadderFont : public UIFont {
 public:
  explicit LadderFont(std::vector<int> sizes) : m_Sizes(std::move(sizes)) {}
  int SizeCount() const override { return static_cast<int>(m_Sizes.size()); }
  float BakedSize(int i) const override { return static_cast<float>(m_Sizes[static_cast<std::size_t>(i)]); }
  TextureId Texture(int) const override { return kNoTexture; }
  Vec2 Layout(std::string_view, int, TextAlign, std::vector<GlyphQuad>&) const override { return {}; }

 private:
  std::vector<int> m_Sizes;
};

TEST(UIFontTest, SizesInReachAreTheOnesTheNearestRuleCanPick) {
  const std::vector<int> ladder{18, 24, 32, 42, 56, 72, 96};
  struct Case {
    float smallest, largest, minScale, maxScale;
    std::vector<int> want;
  } cases[] = {
      {24, 120, 1.0f, 1.0f, {24, 32, 42, 56, 72, 96}},  // a 1080 × 1920 phone
      {24, 120, 0.5f, 0.5f, {18, 24, 32, 42, 56}},      // the desktop window
      {24, 120, 0.5f, 0.75f, {18, 24, 32, 42, 56, 72, 96}},
      {24, 120, 2.0f, 2.0f, {42, 56, 72, 96}},
      {24, 120, 0.1f, 0.1f, {18}},
      {24, 24, 1.0f, 1.0f, {24}},
      {24, 120, 0.0f, 1.0f, ladder},  // unknown screen: everything
      {0, 120, 1.0f, 1.0f, ladder},
  };
  const LadderFont full(ladder);
  for (const Case& c : cases) {
    const std::vector<int> got = UIFont::SizesInReach(ladder, c.smallest, c.largest, c.minScale, c.maxScale);
    EXPECT_EQ(got, c.want) << c.smallest << ".." << c.largest << " at " << c.minScale << ".." << c.maxScale;
    if (c.minScale <= 0 || c.smallest <= 0) continue;
    // Text anywhere in reach picks the same size from the reduced set as from the whole ladder.
    const LadderFont reduced(got);
    for (float p = c.smallest * c.minScale; p <= c.largest * c.maxScale; p *= 1.01f) {
      ASSERT_EQ(reduced.BakedSize(reduced.NearestSize(p)), full.BakedSize(full.NearestSize(p))) << p;
    }
  }
}

}  // namespace
}  // namespace pim
