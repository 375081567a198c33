// Two passes over the storage grid (9 rows unless asked): the first measures the packed pieces, the second
// places them.
#include "rules/storage_layout.h"

#include <algorithm>

#include "platform/base/log.h"
#include "rules/pack_catalogue.h"
#include "rules/tri_grid.h"

namespace pim {
namespace {

// Runs the placement loop once; calls onPlace(pieceIndex, row, col) for every piece that finds a place.
template <typename OnPlace>
int PlacePieces(TriGrid& grid, const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                const std::vector<int>& index, bool logFailures, OnPlace onPlace) {
  std::size_t count = std::min(pieces.size(), colors.size());
  int failures = 0;
  for (int e : index) {
    for (std::size_t i = 0; i < count; ++i) {
      if (colors[i] != e + 1) continue;
      int r = 0, c = 0;
      if (grid.FindFirstBoardPosToFit(pieces[i], r, c)) {
        grid.BlockIn(pieces[i], r, c);
        onPlace(i, r, c);
      } else {
        if (logFailures) Log::Error("Cannot find position for block");
        ++failures;
      }
    }
  }
  return failures;
}

}  // namespace

float StorageCellSize(int neededWidth, int neededHeight, Vec2 area, float cap) {
  float s = cap;
  if (neededWidth > 0) s = std::min(s, area.x / (0.5f * neededWidth + 0.5f));
  if (neededHeight > 0) s = std::min(s, area.y / neededHeight / 0.8660254f);
  return s;
}

StorageLayout LayoutStorage(const std::vector<PieceShape>& pieces, const std::vector<int>& colors,
                            const std::vector<int>& index, int storageWidth, Vec2 area, bool logFailures,
                            float cap, int storageRows) {
  StorageLayout layout;
  layout.places.resize(pieces.size());
  TriGrid grid;

  grid.SetBoardSize(storageRows, storageWidth);
  grid.ResetFillMap();
  PlacePieces(grid, pieces, colors, index, logFailures, [](std::size_t, int, int) {});

  layout.neededHeight = grid.GetNeededHeight();
  layout.neededWidth = grid.GetNeededWidth();
  float s = StorageCellSize(layout.neededWidth, layout.neededHeight, area, cap);
  layout.cellSize = s;

  grid.ResetFillMap();
  layout.unplaced = PlacePieces(grid, pieces, colors, index, logFailures,
                                [&](std::size_t i, int r, int c) { layout.places[i] = {true, r, c}; });
  layout.free = grid.FreeMargins();
  return layout;
}

}  // namespace pim
