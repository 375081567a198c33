// How a level's pieces pack into the storage area, and the storage cell width that results.
#pragma once

#include <vector>

#include "rules/cell_grid.h"
#include "rules/level_cutter.h"

namespace pim {

struct StorageLayout;

inline constexpr double kHalfWidthTall = 5.4;     // 1080 × 1920
inline constexpr double kHalfWidthTaller = 4.32;  // 1080 × 2400
inline constexpr double kMinStorageCell = 0.6;

struct StorageFit {
  int unplaced = 0;  // pieces for which no contact-free place was found
  int neededWidth = 0;
  int neededHeight = 0;
  double cellSize = 0;
};

// Lays the board's pieces out in `index` order on a 9-row grid of `storageWidth` columns.
StorageFit FitStorage(const CellGrid& board, const std::vector<int>& index, int storageWidth, double halfWidth);
// The same for pieces already cut from a board.
StorageFit FitStorage(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int storageWidth,
                      double halfWidth);

// What a layout already made says of the fit.
StorageFit FitOf(const StorageLayout& layout);

int StorageWidthOfPack(int pack);

}  // namespace pim
