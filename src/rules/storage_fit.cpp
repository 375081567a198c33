// Storage packing: bottom rows first, left to right, no piece touching another even at a corner.
#include "rules/storage_fit.h"

#include "rules/level_cutter.h"
#include "rules/pack_catalogue.h"
#include "rules/storage_layout.h"
#include "rules/tri_grid.h"

namespace pim {

int StorageWidthOfPack(int pack) { return StorageWidthForPack(pack); }

// The game's own cutting and storage layout, so the checks judge exactly what players will see.
StorageFit FitStorage(const CellGrid& board, const std::vector<int>& index, int storageWidth, double halfWidth) {
  TriGrid grid;
  if (!grid.LoadCells(board.cols, board.rows, board.cells)) {
    StorageFit fit;
    fit.unplaced = 1;
    return fit;
  }
  return FitStorage(CutPieces(grid), index, storageWidth, halfWidth);
}

StorageFit FitStorage(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int storageWidth,
                      double halfWidth) {
  return FitOf(LayoutStorage(pieces, index, storageWidth, StorageAreaFor(static_cast<float>(halfWidth)), false));
}

StorageFit FitOf(const StorageLayout& layout) {
  StorageFit fit;
  fit.unplaced = layout.unplaced;
  fit.neededWidth = layout.neededWidth;
  fit.neededHeight = layout.neededHeight;
  fit.cellSize = layout.cellSize;
  return fit;
}

}  // namespace pim
