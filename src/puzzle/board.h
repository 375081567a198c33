// A board in the scene: the triangle grid, where it sits in the world and its cell visuals, for the main
// board and the storage area. During play the main board's cells are covered in the play state, not here:
// this grid is what is drawn.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "puzzle/grid_geometry.h"
#include "rules/tri_grid.h"

namespace pim {

class GameObject;

class Board : public Component, public TriGrid, public GridGeometry {
 public:
  std::vector<GameObject*> m_TileList;  // cell visuals taken from the pools

  int width() const { return m_Width; }
  int height() const { return m_Height; }
  const Grid2D<int>& map() const { return m_Map; }

  void Awake() override;

  // Builds the main board of a level with its cells' middle at center (see Place), at the configured cell
  // width. A level that cannot be built gets an error line and no visuals.
  bool InitBoard(int width, int height, const std::vector<int>& board, Vec3 center);
  // Sizes the loaded cells and puts the middle of the cells the board has, not of its rows and columns, at
  // center; the cell visuals come from the "BoardTile" and "Hinder" pools the first time and move after.
  void Place(float cellWidth, Vec3 center);
  // Storage cells always take the storage cell width.
  void SetBoardSize(int h, int w);
  void SetCenterPos(Vec3 p) {
    m_CenterPos = p;
    CalculateTopLeftPos();
  }
  void CalculateTopLeftPos() { PlaceTopLeft(m_Width, m_Height); }

  void Release();

 private:
  std::vector<GridPos> m_TileCells;  // the cell each visual of m_TileList shows
};

}  // namespace pim
