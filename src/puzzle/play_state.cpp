// The moves of a level in play and the choice of where a dropped piece lands.
#include "puzzle/play_state.h"

#include <cmath>

namespace pim {

// Tracks where each piece of the level is (storage, hand or board) and keeps the board's filled
// cells in step with it. A level starts with Reset and one AddPiece per cut piece; then Lift,
// Place and Stow move pieces, at most one being lifted at a time. SnapFor only proposes a landing
// place and changes nothing, so the caller still has to Place the piece there.
void PlayState::Reset(const TriGrid& board) {
  m_Board = board;
  m_Board.ClearFlags();
  m_Count = 0;
  m_Lifted = -1;
}

// Copies size and position only, so pieces already on the board keep their cells when the area
// changes in play.
void PlayState::SetGeometry(const TriGrid& board) {
  m_Board.SetTileSize(board.m_TileW);
  m_Board.m_CenterPos = board.m_CenterPos;
  m_Board.m_TopLeftPos = board.m_TopLeftPos;
}

void PlayState::Clear() {
  m_Board.SetBoardSize(0, 0, m_Board.m_TileW);
  m_Count = 0;
  m_Lifted = -1;
}

int PlayState::AddPiece(const CutPiece& cut) {
  // Reset and Clear lower m_Count but keep the slots, so a slot may hold a piece of an earlier
  // level; that is why each field is written again below.
  if (m_Count == static_cast<int>(m_Pieces.size())) m_Pieces.emplace_back();
  PlayPiece& p = At(m_Count);
  p.shape = cut.shape;
  p.color = cut.color;
  p.solution = {cut.r0, cut.c0};
  p.spot = PieceSpot::Storage;
  p.at = {};
  p.hinted = false;
  return m_Count++;
}

PlayState PlayState::FromBoard(const TriGrid& board) {
  PlayState state;
  state.Reset(board);
  for (const CutPiece& cut : CutPieces(board)) state.AddPiece(cut);
  return state;
}

bool PlayState::CanPlace(int i, GridPos at) const {
  if (!Valid(i) || piece(i).spot == PieceSpot::Board) return false;
  if ((at.row + at.col) % 2 != 0) return false;  // local (0, 0) is an up cell
  return m_Board.IsFit(piece(i).shape, at.row, at.col);
}

bool PlayState::Place(int i, GridPos at) {
  if (!CanPlace(i, at)) return false;
  PlayPiece& p = At(i);
  m_Board.BlockIn(p.shape, at.row, at.col);
  p.spot = PieceSpot::Board;
  p.at = at;
  if (m_Lifted == i) m_Lifted = -1;
  return true;
}

bool PlayState::Lift(int i) {
  if (!Valid(i) || m_Lifted != -1) return false;
  PlayPiece& p = At(i);
  // Frees the piece's own cells first, so it can be dropped back onto a spot overlapping the one
  // it left.
  if (p.spot == PieceSpot::Board) m_Board.BlockOut(p.shape, p.at.row, p.at.col);
  p.spot = PieceSpot::Lifted;
  m_Lifted = i;
  return true;
}

bool PlayState::Stow(int i) {
  if (!Valid(i) || piece(i).spot == PieceSpot::Storage) return false;
  PlayPiece& p = At(i);
  if (p.spot == PieceSpot::Board) m_Board.BlockOut(p.shape, p.at.row, p.at.col);
  // The old p.at stays behind; it means something only while spot is Board.
  p.spot = PieceSpot::Storage;
  if (m_Lifted == i) m_Lifted = -1;
  return true;
}

bool PlayState::IsInPlace(int i) const {
  if (!Valid(i) || piece(i).spot != PieceSpot::Board) return false;
  const PlayPiece& p = piece(i);
  return m_Board.IsShapeOnRightPosition(p.shape, p.at.row, p.at.col);
}

int PlayState::NextHint() const {
  for (int i = 0; i < m_Count; ++i)
    if (!piece(i).hinted && !IsInPlace(i)) return i;
  return -1;
}

int PlayState::Hint() {
  const int i = NextHint();
  if (i >= 0) At(i).hinted = true;
  return i;
}

void PlayState::Restart() {
  for (int i = 0; i < m_Count; ++i) {
    At(i).spot = PieceSpot::Storage;
    At(i).hinted = false;
  }
  m_Board.ClearFlags();
  m_Lifted = -1;
}

PlaySnap PlayState::SnapFor(int i, Vec3 corner) const {
  const GridPos nearest = m_Board.NearestGridPosition(corner);
  if (!Valid(i)) return {nearest, false};
  if (CanPlace(i, nearest)) return {nearest, true};

  // Grid positions form a lattice one cell width apart, so at most two rows and a few columns of
  // them lie within reach. Ties go to the upper row, then the left column.
  const float w = m_Board.m_TileW, h = m_Board.m_TileH;
  const float reach = kNudgeReach * w;
  // World y grows upward and rows grow downward, hence the minus sign.
  const float rows = -(corner.y - m_Board.m_TopLeftPos.y) / h;
  // Neighbouring columns are half a cell width apart, so columns are counted in half widths.
  const float halves = (corner.x - m_Board.m_TopLeftPos.x) / (w * 0.5f);
  struct Candidate {
    GridPos at;
    float d2;
  };
  // Reach is 1.5 half widths each way, so a row offers at most four columns, two of them with the
  // right parity: four candidates over two rows, well within eight.
  Candidate found[8];
  int n = 0;
  // At rows = 2.3 this tries rows 2 and 3. Any other row is at least a full row height away, about
  // 0.87 of a cell width and beyond kNudgeReach; a larger reach would need more rows.
  const int firstRow = static_cast<int>(std::floor(rows));
  for (int row = firstRow; row <= firstRow + 1; ++row) {
    const int firstCol = static_cast<int>(std::ceil(halves - 2 * kNudgeReach));
    const int lastCol = static_cast<int>(std::floor(halves + 2 * kNudgeReach));
    for (int col = firstCol; col <= lastCol && n < 8; ++col) {
      if ((row + col) % 2 != 0 || GridPos{row, col} == nearest) continue;
      const Vec3 d = m_Board.CornerOf({row, col}) - corner;
      const float d2 = d.x * d.x + d.y * d.y;
      if (d2 <= reach * reach) found[n++] = {{row, col}, d2};
    }
  }
  int best = -1;
  for (int k = 0; k < n; ++k)
    if (CanPlace(i, found[k].at) && (best < 0 || found[k].d2 < found[best].d2)) best = k;
  return best >= 0 ? PlaySnap{found[best].at, true} : PlaySnap{nearest, false};
}

}  // namespace pim
