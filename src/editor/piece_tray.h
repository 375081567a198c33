// The pieces cut from a painting and where they lie on the editor's storage board: laid out there in a
// level's storage order, picked up, and dropped back onto a free place or left where they fall.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "rules/tri_grid.h"

namespace pim {

class Block;
class Board;
class GameObject;

// A cut piece: on the storage board with its local (0, 0) on a cell, or loose where it was let go.
struct EditorPiece {
  Block* block = nullptr;
  bool onStorage = false;
  GridPos at;
};

class PieceTray {
 public:
  static constexpr float kCellSize = 0.75f;

  // The storage board, whose every cell takes a piece.
  void Attach(Board* storage);

  // Returns the pieces held so far to their pool, cuts the painting into new ones from the pool "Block"
  // (each logged as its colour and its number of cells), and lays them out on storage in the order of
  // index (colour numbers − 1), pieces of colours it does not list last. Returns the pieces without room.
  int Cut(const TriGrid& painting, const std::vector<int>& index);
  void Clear();

  // The piece under the point (about a cell away at most), taken off the storage board; null if none.
  EditorPiece* PickUp(Vec3 world);
  // Lays the piece on the storage cell nearest its corner when it fits there; else it stays where it is.
  void Drop(GameObject* piece);

  const std::vector<EditorPiece>& pieces() const { return m_Pieces; }

 private:
  bool Place(EditorPiece& piece, GridPos at);
  void TakeOff(EditorPiece& piece);

  Board* m_Storage = nullptr;
  std::vector<EditorPiece> m_Pieces;
};

}  // namespace pim
