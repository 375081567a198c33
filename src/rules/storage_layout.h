// Lays a level's pieces out without contact on the storage grid and sizes its cells to the screen.
#pragma once

#include <vector>

#include "rules/piece_shape.h"
#include "rules/tri_grid.h"

namespace pim {

struct StoragePlacement {
  bool placed = false;
  int row = 0, col = 0;  // storage cell under the piece's local (0, 0)
};

struct StorageLayout {
  float cellSize = 0;
  int neededWidth = 0, neededHeight = 0;
  std::vector<StoragePlacement> places;  // one per piece, in spawn order
  TriGrid::Margins free;                 // what the placed pieces leave free, for centring them
  int unplaced = 0;                      // index entries of one pass that found no place
};

// The design's largest storage cell. Play raises it beside a board that has grown, so stored pieces do not
// look like crumbs next to their places; the screen limits still keep them in the storage area.
inline constexpr float kStorageCellCap = 0.75f;

// The smallest of the cap and the two screen limits; a limit whose extent is 0 does not apply.
float StorageCellSize(int neededWidth, int neededHeight, float halfWidth, float cap = kStorageCellCap);

// pieces[i] has colour colors[i]; each entry e of index lays out, in order, every piece of colour e + 1.
// A piece of a colour missing from index stays unplaced without a log line. A piece listed twice keeps
// its last place. A piece that finds no place logs an error, unless the layout is only a trial
// (logFailures false), as the checks and the storage-order search make by the dozen. cap is the largest cell.
StorageLayout LayoutStorage(const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                            const std::vector<int>& index, int storageWidth, float halfWidth,
                            bool logFailures = true, float cap = kStorageCellCap);

}  // namespace pim
