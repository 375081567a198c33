// Lays a level's pieces out without contact on the storage grid and sizes its cells to the screen.
#pragma once

#include <vector>

#include "rules/pack_catalogue.h"
#include "rules/piece_shape.h"
#include "rules/tri_grid.h"

namespace pim {

struct CutPiece;

struct StoragePlacement {
  bool placed = false;
  int row = 0, col = 0;  // storage cell under the piece's local (0, 0)
};

struct StorageLayout {
  int rows = 0, cols = 0;  // of the grid packed
  float cellSize = 0;
  int neededWidth = 0, neededHeight = 0;
  std::vector<StoragePlacement> places;  // one per piece, in spawn order
  TriGrid::Margins free;                 // what the placed pieces leave free, for centring them
  int unplaced = 0;                      // index entries of one pass that found no place
};

// The design's largest storage cell. Play raises it beside a board that has grown, so stored pieces do not
// look like crumbs next to their places; the screen limits still keep them in the storage area.
inline constexpr float kStorageCellCap = 0.75f;

// The storage area of a portrait screen whose view is 2 × halfWidth wide: that width less a margin, and
// 3.6 units high.
inline Vec2 StorageAreaFor(float halfWidth) { return {2 * halfWidth - 1, 3.6f}; }

// The smallest of the cap and the largest cell at which the packed pieces fill the area's width or its
// height; a limit whose extent is 0 does not apply.
float StorageCellSize(int neededWidth, int neededHeight, Vec2 area, float cap = kStorageCellCap);
inline float StorageCellSize(int neededWidth, int neededHeight, float halfWidth, float cap = kStorageCellCap) {
  return StorageCellSize(neededWidth, neededHeight, StorageAreaFor(halfWidth), cap);
}

// pieces[i] has colour colors[i]; each entry e of index lays out, in order, every piece of colour e + 1.
// A piece of a colour missing from index stays unplaced without a log line; a colour listed twice is laid
// out once, at its first listing. A piece that finds no place logs an error, unless the layout is only a
// trial (logFailures false), as the checks and the storage-order search make by the dozen. The cell is the one
// StorageCellSize gives for the area; cap is the largest cell. The grid has storageRows rows: the packaged
// levels are checked on kStorageRows, and a wide screen may try a taller, narrower grid beside its board.
StorageLayout LayoutStorage(const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                            const std::vector<int>& index, int storageWidth, Vec2 area, bool logFailures = true,
                            float cap = kStorageCellCap, int storageRows = kStorageRows);
inline StorageLayout LayoutStorage(const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                                   const std::vector<int>& index, int storageWidth, float halfWidth,
                                   bool logFailures = true, float cap = kStorageCellCap) {
  return LayoutStorage(pieces, colors, index, storageWidth, StorageAreaFor(halfWidth), logFailures, cap);
}
// The same for the pieces as cut from a board, each with its own colour, for checks that need no copies.
StorageLayout LayoutStorage(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int storageWidth,
                            Vec2 area, bool logFailures = true, float cap = kStorageCellCap,
                            int storageRows = kStorageRows);
// The lines a layout that logs its failures writes for the pieces it found no place for.
void LogPiecesWithoutRoom(const StorageLayout& layout);

}  // namespace pim
