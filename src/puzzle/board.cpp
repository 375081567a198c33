// Building the main board's visuals and the board rules that involve pieces.
#include "puzzle/board.h"

#include "infra/simple_pool.h"
#include "platform/core/game_object.h"
#include "puzzle/board_tile.h"
#include "puzzle/game_config.h"

namespace pim {
namespace {

// Loads the board's cells and shows each non-empty one as a pooled object, an obstacle or a board
// tile. InitBoard clears the old objects, loads the map and calls Place, which spawns objects if
// there are none and then positions and scales them all. m_TileList and m_TileCells run in
// parallel: the same index gives an object and its cell.
constexpr float kCellArtWidth = 1.28f;

float BoardSize() {
  GameConfig* config = GameConfig::Instance();
  return config ? config->m_BoardSize : kDefaultBoardSize;
}

}  // namespace

void Board::Awake() {
  m_TileList.reserve(TriGrid::kMaxSide * 2);
  m_TileCells.reserve(TriGrid::kMaxSide * 2);
}

bool Board::InitBoard(int width, int height, const std::vector<int>& board, Vec3 center) {
  // Must come first: Place spawns only into an empty list, and would otherwise lay the old board's
  // objects out over the new map.
  Release();
  const bool ok = LoadCells(width, height, board);
  // Runs even when loading failed; the caller learns of that from the result.
  Place(BoardSize(), center);
  return ok;
}

void Board::Place(float cellWidth, Vec3 center) {
  SetTileSize(cellWidth);
  SetCenterPos(center + OffsetToMiddleOf(OccupiedSpan(), m_Width, m_Height));
  const float scale = m_TileW / kCellArtWidth;
  // A later call with objects present only moves and rescales them, for a new cell width or
  // centre.
  const bool spawn = m_TileList.empty();
  if (spawn) {
    for (int r = 0; r < m_Height; ++r) {
      for (int c = 0; c < m_Width; ++c) {
        const int v = m_Map.at(r, c);
        if (v == 0) continue;
        // Triangles alternate like a chessboard: (0, 0) points up, (0, 1) and (1, 0) down.
        const bool up = (r + c) % 2 == 0;
        GameObject* cell = SimplePool::Spawn(v == -1 ? "Hinder" : "BoardTile", {});
        if (!cell) continue;
        if (v == -1) {
          // Both children are set, since a pooled obstacle may still show the other direction.
          if (Transform* t = cell->transform().Find("Up")) t->gameObject().SetActive(up);
          if (Transform* t = cell->transform().Find("Down")) t->gameObject().SetActive(!up);
        } else if (BoardTile* tile = cell->GetComponent<BoardTile>()) {
          tile->SetSprite(up ? 0 : 1);
        }
        // Added as a pair, after the spawn check, so a failed spawn can't shift the indices.
        m_TileList.push_back(cell);
        m_TileCells.push_back({r, c});
      }
    }
  }
  for (std::size_t i = 0; i < m_TileList.size(); ++i) {
    const GridPos at = m_TileCells[i];
    // Cells one unit deeper than the obstacles.
    const float z = m_Map.at(at.row, at.col) == -1 ? 0.0f : 1.0f;
    m_TileList[i]->transform().SetPosition(GetTilePositionFromBoardPosition(at.row, at.col, z));
    m_TileList[i]->transform().SetLocalScale(scale);
  }
}

void Board::SetBoardSize(int h, int w) {
  GameConfig* config = GameConfig::Instance();
  // Height comes before width here, the reverse of InitBoard. The cell width becomes the small
  // size, and no objects are spawned or moved.
  TriGrid::SetBoardSize(h, w);
  SetTileSize(config ? config->m_SmallSize : kDefaultSmallSize);
}

void Board::Release() {
  for (GameObject* cell : m_TileList) SimplePool::Despawn(cell);
  m_TileList.clear();
  m_TileCells.clear();
}

}  // namespace pim
