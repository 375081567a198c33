// Storage orders: the reading order to avoid, and the best-packing order among a few candidates.
#include "rules/storage_order.h"

#include <algorithm>
#include <map>

#include "rules/storage_fit.h"

namespace pim {

// Lists a board's pieces by colour and picks the order in which storage receives them.
// ChooseStorageOrder tries a largest-first order and 24 random shuffles, has FitStorage lay each
// out for two screen widths, and keeps the one with the largest summed cell size.
std::vector<int> ReadingOrder(const CellGrid& board) {
  std::vector<int> order;
  for (const Region& region : FindRegions(board)) order.push_back(region.color - 1);
  return order;
}

std::vector<int> ChooseStorageOrder(const CellGrid& board, int pack, Rng& rng) {
  const std::vector<int> reading = ReadingOrder(board);
  const int width = StorageWidthOfPack(pack);
  std::vector<std::vector<int>> orders;
  std::vector<int> bySize = reading;
  std::map<int, int> area;  // colour number → cells
  for (const Region& r : FindRegions(board)) area[r.color] = static_cast<int>(r.cells.size());
  std::stable_sort(bySize.begin(), bySize.end(), [&](int a, int b) { return area[a + 1] > area[b + 1]; });
  orders.push_back(bySize);
  for (int k = 0; k < 24; ++k) {
    std::vector<int> order = reading;
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
      std::swap(order[static_cast<size_t>(i)], order[rng.Below(static_cast<uint32_t>(i + 1))]);
    orders.push_back(order);
  }
  std::vector<int> best;
  double bestScore = -1;
  for (const std::vector<int>& order : orders) {
    // A single piece has no other order, so only then may the reading order stand.
    if (order == reading && order.size() > 1) continue;
    const StorageFit tall = FitStorage(board, order, width, kHalfWidthTall);
    // A packing seven rows high gives 3.6 / 7 / 0.866 ≈ 0.594, under the 0.6 minimum, so its order
    // is dropped.
    if (tall.unplaced > 0 || tall.cellSize < kMinStorageCell) continue;
    const StorageFit taller = FitStorage(board, order, width, kHalfWidthTaller);
    const double score = tall.cellSize + taller.cellSize;
    // Equal scores keep the earlier candidate, so largest-first wins a tie with a shuffle.
    if (score > bestScore + 1e-9) {
      bestScore = score;
      best = order;
    }
  }
  return best;
}

}  // namespace pim
