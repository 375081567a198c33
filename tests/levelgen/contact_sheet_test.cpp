// The contact sheet draws cells in the game's own colours, colour 12 wrapping round to colour 0.
#include "lib/contact_sheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boards.h"
#include "lib/colour_plan.h"
#include "art/palette.h"

namespace pim::levelgen {
namespace {

using testing::Board;

double Distance(Rgb p, Color c) {
  const Rgba8 q = Image::ToRgba8(c);
  return std::hypot(p.r - q.r, p.g - q.g, p.b - q.b);
}

// The palette slot whose colour lies nearest the pixel.
int NearestSlot(Rgb p) {
  int best = 0;
  for (int k = 1; k < Palette::kPieceColours; ++k)
    if (Distance(p, Palette::Piece(k)) < Distance(p, Palette::Piece(best))) best = k;
  return best;
}

TEST(ContactSheetTest, CellsShowTheGamesColoursAndObstacles) {
  const std::vector<Grid> boards = {Board({"12 12 12 5 5 5", "1 # 2 2 2 ."}), Board({"11 11 11", "7 7 7"})};
  const Canvas sheet = RenderContactSheet(boards);
  EXPECT_EQ(sheet.Width(), 1920);
  for (size_t i = 0; i < boards.size(); ++i)
    for (int r = 0; r < boards[i].rows; ++r)
      for (int c = 0; c < boards[i].cols; ++c) {
        const int v = boards[i].At(r, c);
        if (v == 0) continue;
        // The centroid, where the triangle is solid colour.
        const SheetPoint centre = SheetCellCentre(boards, i, r, c);
        const double drop = (IsUp(r, c) ? 1.0 : -1.0) * 24.32 * 0.8660254 / 6;
        const Rgb pixel = sheet.At(static_cast<int>(centre.x), static_cast<int>(centre.y + drop));
        if (v < 0) {
          EXPECT_LT(Distance(pixel, Palette::kObstacle), 40) << r << "," << c;
          continue;
        }
        EXPECT_EQ(NearestSlot(pixel), PaletteSlot(v)) << "board " << i << " cell " << r << "," << c;
      }
  // Beside the boards lies the game's background.
  const Rgb corner = sheet.At(200, 150);
  EXPECT_LT(std::min(Distance(corner, Palette::kBackgroundTop), Distance(corner, Palette::kBackgroundBottom)), 24);
}

}  // namespace
}  // namespace pim::levelgen
