// One pass over the storage grid (9 rows unless asked) packs the pieces; the cell size follows from what
// the packing needs.
#include "rules/storage_layout.h"

#include <algorithm>

#include "platform/base/log.h"
#include "rules/level_cutter.h"
#include "rules/pack_catalogue.h"
#include "rules/tri_grid.h"

namespace pim {
namespace {

// Packs the first count of the pieces, shapeOf(i) of colour colorOf(i), in index order. Where a piece goes
// does not depend on the cell size, so the one pass both measures the packing and places every piece.
template <typename ShapeOf, typename ColorOf>
StorageLayout Pack(std::size_t pieces, std::size_t count, ShapeOf shapeOf, ColorOf colorOf,
                   const std::vector<int>& index, int storageWidth, Vec2 area, bool logFailures, float cap,
                   int storageRows) {
  StorageLayout layout;
  layout.rows = storageRows;
  layout.cols = storageWidth;
  layout.places.resize(pieces);
  TriGrid grid;
  grid.SetBoardSize(storageRows, storageWidth);
  grid.ResetFillMap();
  for (auto e = index.begin(); e != index.end(); ++e) {
    // A colour the order lists twice is stored once, at its first listing.
    if (std::find(index.begin(), e, *e) != e) continue;
    for (std::size_t i = 0; i < count; ++i) {
      if (colorOf(i) != *e + 1) continue;
      const PieceShape& shape = shapeOf(i);
      int r = 0, c = 0;
      if (grid.FindFirstBoardPosToFit(shape, r, c)) {
        grid.BlockIn(shape, r, c);
        layout.places[i] = {true, r, c};
      } else {
        ++layout.unplaced;
      }
    }
  }
  if (logFailures) LogPiecesWithoutRoom(layout);
  layout.neededHeight = grid.GetNeededHeight();
  layout.neededWidth = grid.GetNeededWidth();
  layout.cellSize = StorageCellSize(layout.neededWidth, layout.neededHeight, area, cap);
  layout.free = grid.FreeMargins();
  return layout;
}

}  // namespace

void LogPiecesWithoutRoom(const StorageLayout& layout) {
  // The layout once measured and placed in two passes, each reporting the pieces without room; the log
  // keeps both lines per piece.
  for (int k = 0; k < 2 * layout.unplaced; ++k) Log::Error("Cannot find position for block");
}

float StorageCellSize(int neededWidth, int neededHeight, Vec2 area, float cap) {
  float s = cap;
  if (neededWidth > 0) s = std::min(s, area.x / (0.5f * neededWidth + 0.5f));
  if (neededHeight > 0) s = std::min(s, area.y / neededHeight / 0.8660254f);
  return s;
}

StorageLayout LayoutStorage(const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                            const std::vector<int>& index, int storageWidth, Vec2 area, bool logFailures,
                            float cap, int storageRows) {
  return Pack(
      pieces.size(), std::min(pieces.size(), colors.size()),
      [&](std::size_t i) -> const PieceShape& { return pieces[i]; }, [&](std::size_t i) { return colors[i]; },
      index, storageWidth, area, logFailures, cap, storageRows);
}

StorageLayout LayoutStorage(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int storageWidth,
                            Vec2 area, bool logFailures, float cap, int storageRows) {
  return Pack(
      pieces.size(), pieces.size(), [&](std::size_t i) -> const PieceShape& { return pieces[i].shape; },
      [&](std::size_t i) { return pieces[i].color; }, index, storageWidth, area, logFailures, cap, storageRows);
}

}  // namespace pim
