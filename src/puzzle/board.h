// A board in the scene: the triangle grid with its cell visuals, for the main board and the storage area.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "puzzle/tri_grid.h"

namespace pim {

class Block;
class GameObject;

class Board : public Component, public TriGrid {
 public:
  std::vector<GameObject*> m_TileList;  // cell visuals taken from the pools

  int width() const { return m_Width; }
  int height() const { return m_Height; }
  const Grid2D<int>& map() const { return m_Map; }

  void Awake() override;

  // Builds the main board of a level around center (the anchors' midpoint), with cell visuals from the
  // "BoardTile" and "Hinder" pools. A level that cannot be built gets an error line and no visuals.
  bool InitBoard(int width, int height, const std::vector<int>& board, Vec3 center);
  // Storage cells always take the storage cell width.
  void SetBoardSize(int h, int w);

  // Lifting a piece also tells the piece it is off the board.
  void BlockOut(Block& block, int row, int col);
  bool IsBlockOnRightPosition(const Block& block) const;

  void Release();
};

}  // namespace pim
