// Reads the built artwork back: tile shapes and colours, atlas packing, and a contact sheet to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "support/png_size.h"
#include "support/temp_dir.h"
#include "art/artwork.h"
#include "art/palette.h"
#include "platform/render/raster.h"

namespace pim {
namespace {

// Builds the whole artwork set once, at scale 100, and lets each test read it back through Get or
// the shared set. The tests check tile shape and colour, palette spacing, atlas packing and lookup
// by name, and leave the set unchanged, so their order doesn't matter. The last one blends the
// sprites onto a contact sheet, lays out a strip of board, samples pixels where known pieces
// should be and writes the sheet and the atlas pages as PNG files.
class ArtworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_Set = new ArtworkSet(BuildArtwork(100)); }
  static void TearDownTestSuite() {
    delete s_Set;
    s_Set = nullptr;
  }
  static const SpriteArt& Get(const std::string& name) {
    const SpriteArt* s = s_Set->Find(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }
  // Static because googletest makes a new fixture object for each test, while the set has to
  // outlive them all.
  static ArtworkSet* s_Set;
};
ArtworkSet* ArtworkTest::s_Set = nullptr;

// Distance between two colours in 0..255 per channel, alpha ignored.
int ColourGap(Rgba8 p, Color c) {
  // The float colour is brought to 8 bits first, so both sides are compared on the same scale.
  Rgba8 q = Image::ToRgba8(c);
  // The widest single channel counts, not the sum: (200, 50, 50) against (190, 90, 50) gives 40.
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

TEST_F(ArtworkTest, TilesPointTheRightWayInTheirColour) {
  for (int k = 0; k < Palette::kPieceColours; ++k) {
    for (int down = 0; down < 2; ++down) {
      // Each colour owns two neighbouring numbers, the even one pointing up and the odd one down:
      // colour 3 has tile_6 and tile_7.
      const SpriteArt& tile = Get("tile_" + std::to_string(2 * k + down));
      const Image& img = tile.image;
      int w = img.Width(), h = img.Height();
      EXPECT_NEAR(tile.size.x, 1.28f, 1e-5f);
      // An equilateral triangle is √3/2 as high as it is wide, here about 1.1085.
      EXPECT_NEAR(tile.size.y, 1.28f * std::sqrt(3.0f) / 2, 1e-4f);
      EXPECT_EQ(tile.pivot, (Vec2{0.5f, 0.5f}));
      // Just inside the apex bevel the tile is opaque and close to its colour.
      const Rgba8& apex = down ? img.At(w / 2, h - 22) : img.At(w / 2, 22);
      EXPECT_EQ(apex.a, 255) << k;
      EXPECT_LT(ColourGap(apex, Palette::Piece(k)), 48) << k;
      // Row 0 is the top of the image. With h = 111 an up tile is sampled at row 104 by its base
      // and row 1 by its apex, a down tile at rows 6 and 109. Near the flat side the triangle
      // spans almost the full width; near the point only the middle is filled.
      int flatY = down ? 6 : h - 7, pointY = down ? h - 2 : 1;
      EXPECT_EQ(img.At(14, flatY).a, 255) << "flat-side corner filled, colour " << k;
      EXPECT_EQ(img.At(w - 15, flatY).a, 255);
      EXPECT_EQ(img.At(1, pointY).a, 0) << "pointed side corners empty, colour " << k;
      EXPECT_EQ(img.At(w - 2, pointY).a, 0);
    }
  }
}

TEST_F(ArtworkTest, PieceColoursAreDistinctFromEachOtherAndTheBoard) {
  for (int a = 0; a < Palette::kPieceColours; ++a) {
    Rgba8 pa = Image::ToRgba8(Palette::Piece(a));
    EXPECT_GT(ColourGap(pa, Palette::kBoardCell), 60) << a;
    EXPECT_GT(ColourGap(pa, Palette::kBackgroundTop), 60) << a;
    for (int b = a + 1; b < Palette::kPieceColours; ++b) EXPECT_GT(ColourGap(pa, Palette::Piece(b)), 50) << a << " " << b;
  }
  // An index past the last colour wraps round to the first.
  EXPECT_EQ(Palette::Piece(12), Palette::Piece(0));
}

TEST_F(ArtworkTest, EverySpriteIsPackedWithoutOverlap) {
  const auto& sprites = s_Set->sprites;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const AtlasRegion& a = sprites[i].region;
    ASSERT_TRUE(a.Valid()) << sprites[i].name;
    const Image& page = s_Set->atlas.Pages()[static_cast<std::size_t>(a.page)];
    EXPECT_GE(a.x, 1);
    EXPECT_GE(a.y, 1);
    EXPECT_LE(a.x + a.w + 1, page.Width());
    EXPECT_LE(a.y + a.h + 1, page.Height());
    // Texture coordinates are fractions of the page: a region 128 wide on a page 1024 wide spans
    // 0.125.
    EXPECT_NEAR(a.u1 - a.u0, static_cast<float>(a.w) / page.Width(), 1e-6f);
    // The page holds the sprite's own pixels.
    EXPECT_EQ(page.At(a.x + a.w / 2, a.y + a.h / 2), sprites[i].image.At(a.w / 2, a.h / 2)) << sprites[i].name;
    for (std::size_t j = i + 1; j < sprites.size(); ++j) {
      const AtlasRegion& b = sprites[j].region;
      // Regions on different pages may share coordinates.
      if (a.page != b.page) continue;
      // Each region keeps its one-pixel extrusion to itself.
      bool apart = a.x + a.w + 1 < b.x - 1 || b.x + b.w + 1 < a.x - 1 || a.y + a.h + 1 < b.y - 1 || b.y + b.h + 1 < a.y - 1;
      // A gap along one axis is enough. With a.x = 1 and a.w = 128, b.x must be at least 132,
      // which leaves a free column between the two extrusions.
      EXPECT_TRUE(apart) << sprites[i].name << " overlaps " << sprites[j].name;
    }
  }
}

TEST_F(ArtworkTest, NamedSpritesExistAndUnknownNamesAreReported) {
  for (const char* name : {"tile_outline_up", "tile_outline_down", "tile_glow_up", "tile_glow_down", "cell_up",
                           "cell_down", "obstacle_up", "obstacle_down", "coin", "star", "cup", "lock", "tick",
                           "gift_body", "gift_lid", "panel", "button_green", "icon_play", "icon_close"}) {
    const SpriteArt* s = s_Set->Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_FALSE(s->image.Empty());
  }
  EXPECT_TRUE(Get("panel").border.Any());
  // The sink has to be in place before the failing lookup, or the error would go past it.
  CaptureLogSink log;
  EXPECT_EQ(s_Set->Find("tile_24"), nullptr);
  EXPECT_TRUE(log.ContainsError("No sprite named tile_24"));
}

TEST_F(ArtworkTest, ObstacleCellsLookDifferentFromBoardCells) {
  const Image& cell = Get("cell_up").image;
  const Image& stone = Get("obstacle_up").image;
  // Both images are read at the same pixel, taken from the cell's size, so the two sprites are
  // expected to match in size. Two thirds down the middle of an up triangle is its centroid, well
  // clear of the edges.
  int gap = ColourGap(cell.At(cell.Width() / 2, cell.Height() * 2 / 3), Image::ToColor(stone.At(cell.Width() / 2, cell.Height() * 2 / 3)));
  EXPECT_GT(gap, 20);
}

// Every sprite on the background colour at phone scale: the sheet shows each where it was placed, and writes.
TEST_F(ArtworkTest, WritesContactSheet) {
  const int cellSize = 200, columns = 10;
  // Rounds up so a part-filled last row gets its space: 47 sprites need 5 rows.
  int rows = static_cast<int>((s_Set->sprites.size() + columns - 1) / columns);
  const int boardRows = 3;
  // The extra 40 pixels are 20 above the board strip and 20 below it.
  Image sheet(columns * cellSize, rows * cellSize + boardRows * 111 + 40);
  Raster(sheet).Fill(Shape::RoundRect({0, 0}, {static_cast<float>(sheet.Width()), static_cast<float>(sheet.Height())}, 0),
                     Paint::Linear({0, 0}, Palette::kBackgroundTop, {0, static_cast<float>(sheet.Height())},
                                   Palette::kBackgroundBottom));
  // Blends by the source's alpha over what is already on the sheet and leaves the result opaque,
  // so the background must be filled first and later sprites cover earlier ones.
  auto place = [&](const Image& img, int x, int y) {
    for (int py = 0; py < img.Height(); ++py) {
      for (int px = 0; px < img.Width(); ++px) {
        // A sprite wider than its 200-pixel square starts at a negative x in the first column (300
        // wide gives -50), so pixels off the sheet are skipped.
        if (x + px < 0 || y + py < 0 || x + px >= sheet.Width() || y + py >= sheet.Height()) continue;
        Color s = Image::ToColor(img.At(px, py)), d = Image::ToColor(sheet.At(x + px, y + py));
        sheet.At(x + px, y + py) = Image::ToRgba8({Lerp(d.r, s.r, s.a), Lerp(d.g, s.g, s.a), Lerp(d.b, s.b, s.a), 1});
      }
    }
  };
  for (std::size_t i = 0; i < s_Set->sprites.size(); ++i) {
    const Image& img = s_Set->sprites[i].image;
    place(img, static_cast<int>(i % columns) * cellSize + (cellSize - img.Width()) / 2,
          static_cast<int>(i / columns) * cellSize + (cellSize - img.Height()) / 2);
  }
  // A strip of board as it is laid out in play: cells, an obstacle and two placed pieces.
  const char* board[boardRows] = {"..aab..cc#...", "..aabb.c.....", "...bbb......."};
  for (int r = 0; r < boardRows; ++r) {
    for (int c = 0; board[r][c] != 0; ++c) {
      // Triangles alternate along a row and from row to row. Columns step by 64, half a tile's
      // width, so neighbours' boxes overlap while their shapes interlock.
      bool down = (r + c) % 2 == 1;
      char v = board[r][c];
      std::string name = v == '#' ? "obstacle" : "cell";
      // The cell goes down before the piece, which is drawn over it.
      place(Get(name + (down ? "_down" : "_up")).image, 40 + c * 64, rows * cellSize + 20 + r * 111);
      if (v >= 'a' && v <= 'c') {
        // Letters pick every third colour: a, b and c start at tile_0, tile_6 and tile_12, with
        // one added for a down tile.
        place(Get("tile_" + std::to_string(2 * (v - 'a') * 3 + (down ? 1 : 0))).image, 40 + c * 64,
              rows * cellSize + 20 + r * 111);
      }
    }
  }
  // The first cell holds the red up-tile, centred; the strip's fifth column of its first row is a red piece
  // over a cell and the ninth column an obstacle, both darker than the bare cell in the sixth.
  const SpriteArt& red = Get("tile_0");
  // Relies on tile_0 being the first sprite in the set.
  EXPECT_LT(ColourGap(sheet.At(cellSize / 2, (cellSize - red.image.Height()) / 2 + 22), Palette::Piece(0)), 48);
  EXPECT_LT(ColourGap(sheet.At(sheet.Width() - 2, 1), Palette::kBackgroundTop), 8);
  const int stripY = rows * cellSize + 20 + 60;
  // Column c starts at 40 + 64c and its middle lies 64 further on: index 2, an 'a', is read at x =
  // 232, and index 9, the '#', at 680.
  EXPECT_LT(ColourGap(sheet.At(40 + 2 * 64 + 64, stripY), Palette::Piece(0)), 64);
  EXPECT_GT(ColourGap(sheet.At(40 + 9 * 64 + 64, stripY), Palette::kBoardCell), 20);

  test::TempDir dir;
  ASSERT_TRUE(sheet.WritePng(dir.File("artwork_contact_sheet.png")));
  // The size is read back from the written file, not from the image in memory.
  EXPECT_EQ(test::PngSize(dir.File("artwork_contact_sheet.png")), std::make_pair(sheet.Width(), sheet.Height()));
  for (std::size_t p = 0; p < s_Set->atlas.Pages().size(); ++p) {
    const Image& page = s_Set->atlas.Pages()[p];
    const std::string file = dir.File("artwork_atlas_" + std::to_string(p) + ".png");
    ASSERT_TRUE(page.WritePng(file));
    EXPECT_EQ(test::PngSize(file), std::make_pair(page.Width(), page.Height()));
  }
}

}  // namespace
}  // namespace pim
