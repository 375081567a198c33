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
  StorageFit fit;
  if (!grid.LoadCells(board.cols, board.rows, board.cells)) {
    fit.unplaced = 1;
    return fit;
  }
  std::vector<PieceShape> shapes;
  std::vector<int> colors;
  for (const CutPiece& piece : CutPieces(grid)) {
    shapes.push_back(piece.shape);
    colors.push_back(piece.color);
  }
  const StorageLayout layout = LayoutStorage(shapes, colors, index, storageWidth, static_cast<float>(halfWidth), false);
  fit.unplaced = layout.unplaced;
  fit.neededWidth = layout.neededWidth;
  fit.neededHeight = layout.neededHeight;
  fit.cellSize = layout.cellSize;
  return fit;
}

}  // namespace pim
