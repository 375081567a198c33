// A level in play as one value: the board's cells and where every piece is, changed only by its moves.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/level_cutter.h"
#include "rules/piece_shape.h"
#include "rules/tri_grid.h"

namespace pim {

enum class PieceSpot : std::uint8_t { Storage, Board, Lifted };

struct PlayPiece {
  PieceShape shape;
  int color = 0;
  GridPos solution;  // board cell under local (0, 0) in the level's solution
  PieceSpot spot = PieceSpot::Storage;
  GridPos at;  // board cell under local (0, 0) while the piece is on the board
  bool hinted = false;
};

// The scene draws this value and the pointer drives it; nothing else records what is placed where.
// Moves that the rules refuse return false and change nothing. At most one piece is lifted at a time.
class PlayState {
 public:
  // The board's cells with nothing covered, and no pieces. Storage is reused.
  void Reset(const TriGrid& board);
  void Clear();
  // Adds a piece in storage and returns its index.
  int AddPiece(const CutPiece& piece);
  // The board with every piece its colour regions cut into, all in storage.
  static PlayState FromBoard(const TriGrid& board);

  const TriGrid& board() const { return m_Board; }
  int pieceCount() const { return m_Count; }
  const PlayPiece& piece(int i) const { return m_Pieces[static_cast<std::size_t>(i)]; }
  // The piece in the player's hand, or −1.
  int lifted() const { return m_Lifted; }

  // A piece not on the board may go where its local (0, 0) lands on an up cell and every cell is free.
  bool CanPlace(int i, GridPos at) const;
  bool Place(int i, GridPos at);
  // Takes a piece into the hand, freeing its board cells.
  bool Lift(int i);
  // Sends a piece back to storage from the hand or the board.
  bool Stow(int i);
  bool IsFull() const { return m_Board.IsBoardFulfilled(); }
  // On the board and every cell on a cell of its own colour.
  bool IsInPlace(int i) const;
  // The first piece neither hinted nor in place, or −1; Hint also marks it hinted.
  int NextHint() const;
  int Hint();
  // Every piece back to storage; the hints stay, the player paid for them.
  void Restart();

 private:
  bool Valid(int i) const { return i >= 0 && i < m_Count; }
  PlayPiece& At(int i) { return m_Pieces[static_cast<std::size_t>(i)]; }

  TriGrid m_Board;
  std::vector<PlayPiece> m_Pieces;  // the first m_Count are the level's; the rest keep their storage
  int m_Count = 0;
  int m_Lifted = -1;
};

}  // namespace pim
