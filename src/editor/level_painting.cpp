// Painting to record and back.
#include "editor/level_painting.h"

#include <algorithm>

#include "platform/base/random.h"
#include "rules/storage_fit.h"
#include "rules/storage_order.h"
#include "rules/tri_grid.h"

namespace pim {
namespace {

// One seed for every painting, so the same painting always saves the same storage order.
constexpr std::uint64_t kStorageOrderSeed = 2024;

// Every colour of the board once, no other, not the reading order, and room on the taller reference screen.
bool PacksWell(const CellGrid& board, const std::vector<int>& order, int pack) {
  // The board numbers colours from 1 and the storage order from 0, hence v - 1; empty cells and
  // obstacles are skipped. Cells 1, 3, 3, -1 give colours 0 and 2.
  std::vector<int> colors;
  for (int v : board.cells)
    if (v > 0 && std::find(colors.begin(), colors.end(), v - 1) == colors.end()) colors.push_back(v - 1);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::sort(colors.begin(), colors.end());
  // Comparing sorted lists also rejects repeats: 0, 2, 2 doesn't match 0, 2. An empty order never
  // passes.
  if (sorted != colors || sorted.empty()) return false;
  // An order of one colour can't differ from the reading order, so it is exempt.
  if (order.size() > 1 && order == ReadingOrder(board)) return false;
  const StorageFit fit = FitStorage(board, order, StorageWidthOfPack(pack), kHalfWidthTall);
  return fit.unplaced == 0 && fit.cellSize >= kMinStorageCell;
}

}  // namespace

LevelInfo RecordOfPainting(const Grid2D<int>& cells, int pack, int levelId, const std::vector<int>& previousIndex) {
  std::vector<int> all;
  all.reserve(static_cast<std::size_t>(cells.rows() * cells.cols()));
  for (int r = 0; r < cells.rows(); ++r)
    for (int c = 0; c < cells.cols(); ++c) all.push_back(cells.at(r, c));
  // LoadCells takes columns before rows, with the cells listed row by row. The trimmed size
  // becomes the record's, and callers recognise an empty painting by its width of 0.
  TriGrid trimmed;
  trimmed.LoadCells(cells.cols(), cells.rows(), all);

  LevelInfo record;
  record.m_Pack = pack;
  record.m_ID = levelId;
  record.m_Width = trimmed.m_Width;
  record.m_Height = trimmed.m_Height;
  CellGrid board(trimmed.m_Height, trimmed.m_Width);
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) board.Set(r, c, trimmed.m_Map.at(r, c));
  record.m_Board = board.cells;

  // The storage width comes from the pack, so an order that passed for one pack can fail for
  // another and be chosen anew.
  if (PacksWell(board, previousIndex, pack)) {
    record.m_Index = previousIndex;
    return record;
  }
  // Seeded afresh on each call; a generator kept between calls would give the same painting
  // different orders.
  Rng rng(kStorageOrderSeed);
  std::vector<int> order = ChooseStorageOrder(board, pack, rng);
  if (order.empty()) order = ReadingOrder(board);  // nothing packs; the check says so
  // Two pieces of one colour would be laid out twice if the colour were listed twice.
  for (int e : order)
    if (std::find(record.m_Index.begin(), record.m_Index.end(), e) == record.m_Index.end()) record.m_Index.push_back(e);
  return record;
}

std::string PaintingRefusal(const LevelInfo& record, int rows, int cols) {
  // Negative sizes are tested first because the cast to size_t would turn them into huge values.
  // This check must also precede the cell loop, which indexes m_Board by width and height. A
  // longer list is accepted.
  if (record.m_Width < 0 || record.m_Height < 0 ||
      record.m_Board.size() < static_cast<std::size_t>(record.m_Width) * static_cast<std::size_t>(record.m_Height))
    return "its board list is shorter than its width and height say";
  if (record.m_Width > cols || record.m_Height > rows)
    return "its board of " + std::to_string(record.m_Width) + " x " + std::to_string(record.m_Height) +
           " is larger than the painting of " + std::to_string(cols) + " x " + std::to_string(rows);
  for (int r = 0; r < record.m_Height; ++r)
    for (int c = 0; c < record.m_Width; ++c) {
      // Cells lie row by row with the record's own width as the stride: at width 5, row 2, column
      // 3 is entry 13.
      const int v = record.m_Board[static_cast<std::size_t>(r * record.m_Width + c)];
      if (v < kFirstPaintValue || v > kLastPaintValue)
        return "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") holds " + std::to_string(v) +
               ", which has no colour";
    }
  return {};
}

// Clearing first keeps a smaller record from leaving cells of the previous level around it. The
// cells are written directly, not through LevelEditor::Paint, so m_Changes doesn't move and the
// caller must redraw with ShowAll.
void PaintRecord(const LevelInfo& record, Grid2D<int>& cells) {
  for (int r = 0; r < cells.rows(); ++r)
    for (int c = 0; c < cells.cols(); ++c) cells.at(r, c) = 0;
  for (int r = 0; r < record.m_Height && r < cells.rows(); ++r)
    for (int c = 0; c < record.m_Width && c < cells.cols(); ++c)
      cells.at(r, c) = record.m_Board[static_cast<std::size_t>(r * record.m_Width + c)];
}

}  // namespace pim
