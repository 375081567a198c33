// Building the main board's visuals and the board rules that involve pieces.
#include "puzzle/board.h"

#include "infra/simple_pool.h"
#include "platform/core/game_object.h"
#include "puzzle/board_tile.h"
#include "puzzle/game_config.h"

namespace pim {
namespace {

constexpr float kCellArtWidth = 1.28f;

float BoardSize() {
  GameConfig* config = GameConfig::Instance();
  return config ? config->m_BoardSize : kDefaultBoardSize;
}

}  // namespace

void Board::Awake() { m_TileList.reserve(TriGrid::kMaxSide * 2); }

bool Board::InitBoard(int width, int height, const std::vector<int>& board, Vec3 center) {
  const float size = BoardSize();
  if (IsTopRowEmpty(width, board)) center += Vec3{0, size * 0.5f, 0};
  m_CenterPos = center;
  bool ok = LoadCells(width, height, board);
  SetTileSize(size);
  CalculateTopLeftPos();

  const float scale = m_TileW / kCellArtWidth;
  for (int r = 0; r < m_Height; ++r) {
    for (int c = 0; c < m_Width; ++c) {
      const int v = m_Map.at(r, c);
      if (v == 0) continue;
      const bool up = (r + c) % 2 == 0;
      GameObject* cell = nullptr;
      if (v == -1) {
        cell = SimplePool::Spawn("Hinder", {});
        if (!cell) continue;
        cell->transform().SetPosition(GetTilePositionFromBoardPosition(r, c, 0));
        if (Transform* t = cell->transform().Find("Up")) t->gameObject().SetActive(up);
        if (Transform* t = cell->transform().Find("Down")) t->gameObject().SetActive(!up);
      } else {
        cell = SimplePool::Spawn("BoardTile", {});
        if (!cell) continue;
        // One unit deeper than the obstacles.
        cell->transform().SetPosition(GetTilePositionFromBoardPosition(r, c, 1));
        if (BoardTile* tile = cell->GetComponent<BoardTile>()) tile->SetSprite(up ? 0 : 1);
      }
      cell->transform().SetLocalScale(scale);
      m_TileList.push_back(cell);
    }
  }
  return ok;
}

void Board::SetBoardSize(int h, int w) {
  GameConfig* config = GameConfig::Instance();
  TriGrid::SetBoardSize(h, w);
  SetTileSize(config ? config->m_SmallSize : kDefaultSmallSize);
}

void Board::Release() {
  for (GameObject* cell : m_TileList) SimplePool::Despawn(cell);
  m_TileList.clear();
}

}  // namespace pim
