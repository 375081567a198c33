// A piece in the scene: its shape, one pooled tile per cell, and its moves (home, hint, blink, fall).
// Where a piece of a level in play is (storage, hand or board) is the play state's to say.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "rules/piece_shape.h"
#include "rules/tri_grid.h"

namespace pim {

class GameObject;
class Tile;

class Block : public Component, public PieceShape {
 public:
  Grid2D<Tile*> m_Tile;
  float m_TileW = 1;
  float m_TileH = 0.8660254f;
  Vec3 m_CenterPos;
  Vec3 m_TopLeftPos;
  Vec3 m_TopLeftDelta;  // top-left corner minus origin, at scale 1
  int m_Color = 0;
  Vec3 m_StartPosition;
  bool m_IsShadow = false;
  GameObject* shadow = nullptr;
  Block* hint = nullptr;
  CoroutineHandle coBlinking;

  int width() const { return m_Width; }
  int height() const { return m_Height; }
  const Grid2D<int>& map() const { return m_Map; }

  void InitBlock(const std::vector<int>& li, const std::vector<int>& lj, int color, float tilesize, bool isShadow);
  // Redraws the piece at another cell width about its origin, where it stands; its scale is left alone.
  void SetTileSize(float tilesize);
  void Render();
  Vec3 GetTilePositionFromBoardPosition(int x, int y) const;
  Vec3 GetTopLeftPos() const;
  void CalculateTopLeftPos();
  float DistanceToPoint(Vec3 p) const;
  // Mean world position of the tiles; the piece's position when it has none.
  Vec3 Center() const;
  void SetCenterPos(Vec3 p);
  void SetTileColor(int row, int col, int color);
  void SetStartPosition(Vec3 p) { m_StartPosition = p; }
  void SendToStartPos();
  void Drop();
  void Release();
  void DoHint();
  void Blink();
  void ShowOuntline(bool value);
  void ShowSymbols(bool value);
  void Glow();
  // Flashes the tile over board cell (row, col) of a piece whose local (0, 0) covers at.
  bool Glow(int row, int col, GridPos at);

 private:
  // Calls fn(tile, row, col) for every cell that has a tile.
  template <class Fn>
  void ForEachTile(Fn&& fn) const {
    for (int i = 0; i < m_Tile.rows(); ++i)
      for (int j = 0; j < m_Tile.cols(); ++j)
        if (Tile* t = m_Tile.at(i, j)) fn(*t, i, j);
  }

  Coroutine coBlink();
};

}  // namespace pim
