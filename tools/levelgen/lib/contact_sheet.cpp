// Contact sheet layout; boards drawn cell by cell with the sprites the game bakes at start.
#include "contact_sheet.h"

#include <algorithm>
#include <array>

#include "colour_plan.h"
#include "art/artwork.h"
#include "art/palette.h"
#include "silhouette.h"

namespace pim::levelgen {

namespace {

constexpr double kH = 0.8660254037844386;
constexpr int kTileW = 240, kTileH = 190, kPerRow = 8, kLabelH = 30;
// The artwork's pixels per world unit: its triangles come out 1.28 × 19 ≈ 24 pixels wide, so the largest
// board the game allows (13 × 7 cells) fits a tile.
constexpr int kPixelsPerUnit = 19;
constexpr double kCell = kTileWorldWidth * kPixelsPerUnit;

Rgb ToRgb(Color c) {
  const Rgba8 p = Image::ToRgba8(c);
  return {p.r, p.g, p.b};
}

// Top-left corner of the board's bounding box: centred in its tile below the label.
SheetPoint BoardOrigin(const Grid& board, size_t index) {
  const double tx = static_cast<double>(index % kPerRow) * kTileW, ty = static_cast<double>(index / kPerRow) * kTileH;
  const double w = (board.cols + 1) * 0.5 * kCell, h = board.rows * kH * kCell;
  return {tx + (kTileW - w) / 2, ty + kLabelH + (kTileH - kLabelH - 8 - h) / 2};
}

const Image* Sprite(const ArtworkSet& art, const std::string& name) {
  const SpriteArt* s = art.Find(name);
  return s ? &s->image : nullptr;
}

}  // namespace

SheetPoint SheetCellCentre(const std::vector<Grid>& boards, size_t index, int row, int col) {
  const SheetPoint o = BoardOrigin(boards[index], index);
  return {o.x + col * 0.5 * kCell + kCell / 2, o.y + row * kH * kCell + kH * kCell / 2};
}

Canvas RenderContactSheet(const std::vector<Grid>& boards) {
  static_assert((kMaxBoardCols + 1) * 0.5 * kCell <= kTileW - 16 && kMaxBoardRows * kH * kCell <= kTileH - kLabelH - 8,
                "the largest board must fit a tile");
  const ArtworkSet art = BuildArtwork(kPixelsPerUnit);
  std::array<const Image*, 24> tiles{};
  for (size_t k = 0; k < tiles.size(); ++k) tiles[k] = Sprite(art, "tile_" + std::to_string(k));
  const Image* cell[2] = {Sprite(art, "cell_up"), Sprite(art, "cell_down")};
  const Image* obstacle[2] = {Sprite(art, "obstacle_up"), Sprite(art, "obstacle_down")};

  const int rows = (static_cast<int>(boards.size()) + kPerRow - 1) / kPerRow;
  Canvas canvas(kTileW * kPerRow, std::max(1, rows) * kTileH, ToRgb(Palette::kBackgroundBottom));
  const Rgb rule = ToRgb(Shade(Palette::kBackgroundTop, 0.08f));
  for (size_t i = 0; i < boards.size(); ++i) {
    const int tx = static_cast<int>(i % kPerRow) * kTileW, ty = static_cast<int>(i / kPerRow) * kTileH;
    canvas.FillGradient(tx, ty, kTileW, kTileH, ToRgb(Palette::kBackgroundTop), ToRgb(Palette::kBackgroundBottom));
    canvas.Line(tx + 0.5, ty + 0.5, tx + kTileW - 0.5, ty + 0.5, 1, rule);
    canvas.Line(tx + 0.5, ty + 0.5, tx + 0.5, ty + kTileH - 0.5, 1, rule);
    canvas.Text(tx + 8, ty + 8, std::to_string(i + 1), 3, ToRgb(Palette::kTextLight));
    const Grid& board = boards[i];
    const SheetPoint o = BoardOrigin(board, i);
    for (int r = 0; r < board.rows; ++r)
      for (int c = 0; c < board.cols; ++c) {
        const int v = board.At(r, c);
        if (v == 0) continue;
        const int down = IsUp(r, c) ? 0 : 1;
        const double x = o.x + c * 0.5 * kCell, y = o.y + r * kH * kCell;
        // The board's cell under the piece, as the player sees the board filled.
        const Image* under = v < 0 ? obstacle[down] : cell[down];
        if (under) canvas.DrawImage(*under, x, y, kCell, kH * kCell);
        if (v > 0 && tiles[static_cast<size_t>(2 * PaletteSlot(v) + down)])
          canvas.DrawImage(*tiles[static_cast<size_t>(2 * PaletteSlot(v) + down)], x, y, kCell, kH * kCell);
      }
  }
  return canvas;
}

bool WriteContactSheet(const std::vector<Grid>& boards, const std::string& path) {
  return RenderContactSheet(boards).SavePng(path);
}

}  // namespace pim::levelgen
