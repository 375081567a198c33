// How a level's pieces pack into the storage area, and the storage cell width that results.
#pragma once

#include <vector>

#include "rules/cell_grid.h"

namespace pim {

inline constexpr double kHalfWidthTall = 5.4;     // 1080 × 1920
inline constexpr double kHalfWidthTaller = 4.32;  // 1080 × 2400
inline constexpr double kMinStorageCell = 0.6;

struct StorageFit {
  int unplaced = 0;  // pieces for which no contact-free place was found (in either pass)
  int neededWidth = 0;
  int neededHeight = 0;
  double cellSize = 0;
};

// Lays the board's pieces out in `index` order on a 9-row grid of `storageWidth` columns (both passes).
StorageFit FitStorage(const CellGrid& board, const std::vector<int>& index, int storageWidth, double halfWidth);

int StorageWidthOfPack(int pack);

}  // namespace pim
