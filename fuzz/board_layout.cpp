// Board, cutting and storage layout on every level the reader accepts as playable: each cut piece fits
// where it was cut, the pieces together fill the board, and storage places pieces only where they fit
// without touching each other.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "rules/level_cutter.h"
#include "rules/level_info.h"
#include "rules/pack_catalogue.h"
#include "rules/storage_layout.h"
#include "rules/tri_grid.h"

using namespace pim;

namespace {

// Cells holding 0 or less are left out, so a row of 0, 2, 2, 1 adds three.
int PlayableCells(const TriGrid& g) {
  int n = 0;
  for (int r = 0; r < g.m_Height; ++r)
    for (int c = 0; c < g.m_Width; ++c) n += g.m_Map.at(r, c) >= 1;
  return n;
}

// Replays the cut on an uncovered copy of the board: a piece is tested against what the earlier
// ones left, and only then are its cells blocked. An overlap therefore shows up at the later of
// the two pieces.
void CheckCutting(const TriGrid& board, const std::vector<CutPiece>& pieces) {
  TriGrid fill = board;  // a fresh board: no cell covered yet
  int cells = 0;
  for (const CutPiece& p : pieces) {
    // Comparing with != 0 also catches odd negatives, since -3 % 2 is -1 in C++.
    if (p.r0 % 2 != 0 || p.c0 % 2 != 0) fuzz::Fail("a piece's origin is not an up cell at an even place");
    if (p.color < 1 || p.rows.size() != p.cols.size() || p.rows.empty()) fuzz::Fail("a malformed cut piece");
    if (p.shape.CellCount() != static_cast<int>(p.rows.size())) fuzz::Fail("a piece's shape lost cells");
    if (!fill.IsShapeOnRightPosition(p.shape, p.r0, p.c0)) fuzz::Fail("a piece lies off its own colour");
    if (!fill.IsFit(p.shape, p.r0, p.c0)) fuzz::Fail("a cut piece does not fit where it was cut");
    fill.BlockIn(p.shape, p.r0, p.c0);
    cells += p.shape.CellCount();
  }
  // The fit tests rule out overlap, so equal totals mean no gap: pieces of 6, 4 and 2 cells need a
  // board with 12 playable ones.
  if (cells != PlayableCells(board)) fuzz::Fail("the pieces do not hold every playable cell once");
  if (!fill.IsBoardFulfilled()) fuzz::Fail("the pieces together leave the board unfilled");
}

void CheckStorage(const std::vector<CutPiece>& pieces, const LevelInfo& info) {
  std::vector<PieceShape> shapes;
  std::vector<int> colors;
  for (const CutPiece& p : pieces) {
    shapes.push_back(p.shape);
    colors.push_back(p.color);
  }
  const int width = kStorageMaxWidth[static_cast<std::size_t>(info.m_ID & 0xff) % kStorageMaxWidth.size()];
  const StorageLayout layout = LayoutStorage(shapes, colors, info.m_Index, width, 5.4f);
  if (!(layout.cellSize > 0 && layout.cellSize <= 0.75f))
    fuzz::Fail("the storage cell size is out of its range");
  if (layout.places.size() != pieces.size()) fuzz::Fail("a placement per piece");

  TriGrid storage;
  storage.SetBoardSize(kStorageRows, width);
  storage.ResetFillMap();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const StoragePlacement& place = layout.places[i];
    bool listed = false;
    for (int e : info.m_Index) listed |= e + 1 == colors[i];
    if (!listed && place.placed) fuzz::Fail("a piece whose colour storage does not list was placed");
    if (!place.placed) continue;
    // Contact is symmetric, so the final places may be checked in any order.
    if (!storage.IsFitNoAdjactent(shapes[i], place.row, place.col)) fuzz::Fail("stored pieces overlap or touch");
    storage.BlockIn(shapes[i], place.row, place.col);
  }
  // The pieces are centred by the margins they leave free: those of the places they were given.
  if (!(storage.FreeMargins() == layout.free)) fuzz::Fail("the free margins are not those of the placed pieces");
}

}  // namespace

// Unreadable or unplayable text ends the run quietly; past that point a refused board or an empty
// cut is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<LevelInfo> info = LevelInfo::LoadFromJson(text, "fuzz");
  if (!info || !info->IsPlayable("fuzz")) return 0;
  TriGrid board;
  if (!board.LoadCells(info->m_Width, info->m_Height, info->m_Board)) fuzz::Fail("the board refuses a playable level");
  const std::vector<CutPiece> pieces = CutPieces(board);
  if (pieces.empty()) fuzz::Fail("a playable level gave no piece");
  CheckCutting(board, pieces);
  CheckStorage(pieces, *info);
  return 0;
}
