// Storage packing: bottom rows first, left to right, no piece touching another even at a corner.
#include "storage_fit.h"

#include <algorithm>
#include <climits>

namespace pim::levelgen {

namespace {

// Works out how a board's pieces fit into a storage area and how large its cells can then be
// drawn. FitStorage cuts the board into pieces and puts them one by one into a grid of flags,
// which each later piece must keep clear of, so the order of `index` shapes the result. The extent
// of the filled cells then limits the cell size.
constexpr int kStorageRows = 9;

struct LocalPiece {
  int color = 0;
  int rows = 0;
  int cols = 0;
  std::vector<Cell> cells;
};

std::vector<LocalPiece> Cut(const Grid& board) {
  std::vector<LocalPiece> pieces;
  for (const Region& region : FindRegions(board)) {
    int r0 = INT_MAX, c0 = INT_MAX;
    for (const auto& [r, c] : region.cells) {
      r0 = std::min(r0, r);
      c0 = std::min(c0, c);
    }
    // Rounding the corner down to even keeps the parity of row + column in each cell, so a piece
    // may start with a blank row or column: board rows 3 to 4 give r0 = 2, local rows 1 to 2 and a
    // height of 3.
    r0 -= r0 & 1;
    c0 -= c0 & 1;
    LocalPiece piece{region.color, 0, 0, {}};
    for (const auto& [r, c] : region.cells) {
      piece.cells.push_back({r - r0, c - c0});
      piece.rows = std::max(piece.rows, r - r0 + 1);
      piece.cols = std::max(piece.cols, c - c0 + 1);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

class Storage {
 public:
  explicit Storage(int width) : m_Width(width), m_Flag(static_cast<size_t>(kStorageRows * width), 0) {}

  bool Occupied(int r, int c) const {
    return r >= 0 && c >= 0 && r < kStorageRows && c < m_Width && m_Flag[static_cast<size_t>(r * m_Width + c)];
  }

  bool FitsApart(const LocalPiece& p, int row, int col) const {
    static const int kOffsets[10][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                        {0, 1},   {0, 2},  {1, -1}, {1, 0},  {1, 1}};
    for (const auto& [i, j] : p.cells) {
      const int a = row + i, b = col + j;
      if (a < 0 || b < 0 || a >= kStorageRows || b >= m_Width || Occupied(a, b)) return false;
      for (const auto& o : kOffsets)
        if (Occupied(a + o[0], b + o[1])) return false;
      // The ten fixed offsets hold for both directions; the last two corner neighbours lie in the
      // row below an up triangle, or above a down one.
      const int s = IsUp(a, b) ? 1 : -1;
      if (Occupied(a + s, b - 2) || Occupied(a + s, b + 2)) return false;
    }
    return true;
  }

  bool Place(const LocalPiece& p) {
    for (int n = kStorageRows - 1; n >= 0; --n)
      for (int col = 0; col < m_Width; ++col) {
        const int top = n - p.rows + 1;
        // An odd top + col would flip the parity that Cut kept. With 2 rows and n = 8, top is 7,
        // so only odd columns are tried.
        if (((top + col) & 1) != 0 || !FitsApart(p, top, col)) continue;
        for (const auto& [i, j] : p.cells) m_Flag[static_cast<size_t>((top + i) * m_Width + col + j)] = 1;
        return true;
      }
    return false;
  }

  int NeededHeight() const {
    for (int r = 0; r < kStorageRows; ++r)
      for (int c = 0; c < m_Width; ++c)
        if (Occupied(r, c)) return kStorageRows - r;
    return 0;
  }

  int NeededWidth() const {
    int lo = m_Width - 1, hi = 0;
    for (int c = 0; c < m_Width; ++c)
      for (int r = 0; r < kStorageRows; ++r)
        if (Occupied(r, c)) {
          lo = std::min(lo, c);
          hi = std::max(hi, c);
        }
    return hi - lo + 1;
  }

 private:
  int m_Width;
  std::vector<char> m_Flag;
};

}  // namespace

int StorageWidthOfPack(int pack) {
  static const int kWidths[6] = {25, 25, 32, 28, 32, 35};
  return pack >= 0 && pack < 6 ? kWidths[pack] : 32;
}

StorageFit FitStorage(const Grid& board, const std::vector<int>& index, int storageWidth, double halfWidth) {
  const std::vector<LocalPiece> pieces = Cut(board);
  Storage storage(std::max(1, storageWidth));
  StorageFit fit;
  // Entries count from 0 and colours from 1. A piece that finds no room is counted, and later ones
  // still get their turn.
  for (int entry : index)
    for (const LocalPiece& p : pieces)
      if (p.color == entry + 1 && !storage.Place(p)) ++fit.unplaced;
  fit.neededHeight = storage.NeededHeight();
  fit.neededWidth = storage.NeededWidth();
  // A row of n triangles spans (n + 1) / 2 sides and is 0.866 of a side high. With halfWidth 5, 17
  // columns and 6 rows the limits are 0.75, 9 / 9 = 1 and about 0.69, so 0.69 wins.
  fit.cellSize = std::min({0.75, (2 * halfWidth - 1) / (0.5 * fit.neededWidth + 0.5),
                           fit.neededHeight > 0 ? 3.6 / fit.neededHeight / 0.8660254 : 0.75});
  return fit;
}

}  // namespace pim::levelgen
