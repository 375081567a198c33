// Stacked: the storage band above the region's floor and the board centred in the height above it.
// Side by side: one cell size shared out so the board and the packed pieces fill the width together.
#include "puzzle/play_area_fit.h"

#include <algorithm>

#include "rules/storage_layout.h"

namespace pim {
namespace {

constexpr float kRowHeight = 0.8660254f;
// The board's outer cells stay this far from the region's sides in all.
constexpr float kBoardMargin = 0.5f;
constexpr float kSmallest = 0.05f;

// A row of w cells spans (w + 1) / 2 cell widths; a row is √0.75 of a cell width high.
float CellsAcross(int cols) { return (static_cast<float>(std::max(cols, 1)) + 1) / 2; }
float CellsDown(int rows) { return static_cast<float>(std::max(rows, 1)) * kRowHeight; }
float StoredAcross(int halfCells) { return halfCells > 0 ? 0.5f * static_cast<float>(halfCells) + 0.5f : 0; }

float StorageCap(float boardCell) { return std::max(kStorageCellCap, kStorageToBoardCell * boardCell); }

PlayAreaFit Stacked(const PlayRegion& r, const PlayNeeds& n) {
  PlayAreaFit fit;
  const float cx = (r.left + r.right) / 2;
  const float storageY = r.bottom + kPlayGap + kStorageBandHeight / 2;
  const float bandTop = r.top - kPlayGap, bandBottom = storageY + kStorageBandHeight / 2 + kPlayGap;
  const float across = (r.width() - kBoardMargin) / CellsAcross(n.boardCols);
  const float band = bandTop - bandBottom;
  fit.boardCell = std::max(kSmallest, band > 0 ? std::min(across, band / CellsDown(n.boardRows)) : across);
  fit.boardCentre = {cx, (bandTop + bandBottom) / 2, 0};
  fit.storageArea = {r.width() - 2 * kBoardMargin, kStorageBandHeight};
  fit.storageCap = StorageCap(fit.boardCell);
  fit.storageCentre = {cx, storageY, 0};
  return fit;
}

PlayAreaFit SideBySide(const PlayRegion& r, const PlayNeeds& n) {
  PlayAreaFit fit;
  const float width = std::max(kSmallest, r.width() - kBoardMargin - kPlayGap * 2);
  const float height = std::max(kSmallest, r.height() - 2 * kPlayGap);
  const float boardAcross = CellsAcross(n.boardCols), boardDown = CellsDown(n.boardRows);
  const float storedAcross = StoredAcross(n.storageWidth), storedDown = static_cast<float>(n.storageHeight) * kRowHeight;
  // The stored pieces at their share of the board's cell, beside the board, both within the height.
  float cell = std::min(width / (boardAcross + kStorageToBoardCell * storedAcross), height / boardDown);
  if (storedDown > 0) cell = std::min(cell, height / (kStorageToBoardCell * storedDown));
  fit.boardCell = std::max(kSmallest, cell);
  fit.storageCap = StorageCap(fit.boardCell);
  fit.storageArea = {std::max(kSmallest, width - fit.boardCell * boardAcross), height};
  // The pair is centred across the region, each part centred in the height.
  const float stored = StorageCellSize(n.storageWidth, n.storageHeight, fit.storageArea, fit.storageCap) * storedAcross;
  const float board = fit.boardCell * boardAcross;
  const float gap = stored > 0 ? kPlayGap * 2 : 0;
  const float left = (r.left + r.right) / 2 - (board + gap + stored) / 2;
  const float cy = (r.bottom + r.top) / 2;
  fit.boardCentre = {left + board / 2, cy, 0};
  fit.storageCentre = {left + board + gap + stored / 2, cy, 0};
  return fit;
}

}  // namespace

PlayAreaFit FitPlayArea(const PlayRegion& region, const PlayNeeds& needs) {
  return region.sideBySide ? SideBySide(region, needs) : Stacked(region, needs);
}

}  // namespace pim
