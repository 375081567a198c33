// Atlas pages: trimmed to the rows they use, and texel edges that survive a page of any height.
#include <gtest/gtest.h>

#include "platform/render/texture_atlas.h"

namespace pim {
namespace {

TEST(TextureAtlasTest, APageIsTrimmedToTheRowsItUsesNotAPowerOfTwo) {
  TextureAtlas atlas(256, 2);
  Image tall(40, 97);
  tall.Fill({10, 20, 30, 255});
  const AtlasRegion r = atlas.Add(tall);
  atlas.Add(Image(30, 20));
  atlas.Finish();
  ASSERT_EQ(atlas.Pages().size(), 1u);
  const Image& page = atlas.Pages()[0];
  // 97 rows with a padding of 2 above and below, and the padding once more: 103, rounded up to 104.
  EXPECT_EQ(page.Height(), 104);
  EXPECT_EQ(page.Width(), 256);
  EXPECT_EQ(page.At(r.x, r.y + r.h - 1), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(page.At(r.x, r.y + r.h), (Rgba8{10, 20, 30, 255})) << "the extruded row stays on the page";
}

TEST(TextureAtlasTest, TexelEdgesTruncateToTheirTexelOnAnySize) {
  // Sizes whose plain quotient falls short of some edges (13 / 22, 1 / 41), the trimmed pages' own, a power of two.
  for (int size : {22, 41, 104, 288, 424, 1024}) {
    for (int texel = 0; texel <= size; ++texel) {
      const float uv = TexelEdge(texel, size);
      ASSERT_EQ(static_cast<int>(uv * static_cast<float>(size)), texel) << texel << " of " << size;
      ASSERT_LE(uv, 1.0f);
    }
  }
}

}  // namespace
}  // namespace pim
