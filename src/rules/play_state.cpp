// The moves of a level in play.
#include "rules/play_state.h"

namespace pim {

// Moves pieces between storage, hand and board and keeps the board's covered cells in step with
// them. Reset or Clear starts a level, AddPiece fills it, and the moves follow. Place covers cells
// and records the position; Lift and Stow use that record to uncover the same cells.
void PlayState::Reset(const TriGrid& board) {
  m_Board = board;
  m_Board.ClearFlags();
  m_Count = 0;
  m_Lifted = -1;
}

void PlayState::Clear() {
  m_Board.SetBoardSize(0, 0);
  m_Count = 0;
  m_Lifted = -1;
}

int PlayState::AddPiece(const CutPiece& cut) {
  // Slots beyond m_Count survive from earlier levels, so every field below must be overwritten; a
  // stale `hinted` would make NextHint skip the piece.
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
  // (1, 3) passes and (1, 2) does not; a negative odd sum gives −1, which is refused too.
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
  // Must run before `spot` changes hands, and only for a piece on the board, as `at` is out of
  // date otherwise.
  if (p.spot == PieceSpot::Board) m_Board.BlockOut(p.shape, p.at.row, p.at.col);
  p.spot = PieceSpot::Lifted;
  m_Lifted = i;
  return true;
}

bool PlayState::Stow(int i) {
  if (!Valid(i) || piece(i).spot == PieceSpot::Storage) return false;
  PlayPiece& p = At(i);
  if (p.spot == PieceSpot::Board) m_Board.BlockOut(p.shape, p.at.row, p.at.col);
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
  // A hinted piece is passed over even when it is still out of place, so repeated hints move on to
  // other pieces.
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
  for (int i = 0; i < m_Count; ++i) At(i).spot = PieceSpot::Storage;
  // Uncovers the whole board at once, so the loop above needs no BlockOut for each piece.
  m_Board.ClearFlags();
  m_Lifted = -1;
}

}  // namespace pim
