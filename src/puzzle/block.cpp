// Piece building, tiles, and the piece's tweens and sequences.
#include "puzzle/block.h"

#include <algorithm>
#include <cmath>

#include "infra/simple_pool.h"
#include "platform/core/game_object.h"
#include "platform/flow/time.h"
#include "platform/tween/tween.h"
#include "puzzle/game_config.h"
#include "puzzle/tile.h"

namespace pim {
namespace {

// Builds a piece from lists of cells and keeps one pooled tile per filled cell, parented to the
// piece so that it moves and scales with it. InitBlock sets shape, size and corner, then Render
// spawns the tiles into m_Tile, the grid that the later effects, recolouring and measurements
// walk. Release hands the tiles back to the pool and should come before a piece is built again,
// because InitBlock resets that grid without despawning anything.
constexpr float kTileArtWidth = 1.28f;

float StorageScale() {
  GameConfig* config = GameConfig::Instance();
  return config ? config->StorageScale() : kDefaultSmallSize / kDefaultBoardSize;
}

}  // namespace

void Block::InitBlock(const std::vector<int>& li, const std::vector<int>& lj, int color, float tilesize,
                      bool isShadow) {
  // The shape comes first, as m_Height and m_Width size the tile grid below. The corner needs the
  // cell width and centre, and Render needs the corner.
  static_cast<PieceShape&>(*this) = PieceShape::FromCells(li, lj, color);
  m_Tile.Reset(m_Height, m_Width, nullptr);
  m_TileW = tilesize;
  m_TileH = TileHeightFor(tilesize);
  m_IsShadow = isShadow;
  // The piece is built around where it stands now, so it should be positioned before this call.
  m_CenterPos = transform().position();
  m_Color = color;
  CalculateTopLeftPos();
  Render();
}

void Block::Render() {
  const float alpha = m_IsShadow ? 0.5f : 1.0f;
  for (int i = 0; i < m_Height; ++i) {
    for (int j = 0; j < m_Width; ++j) {
      const int v = m_Map.at(i, j);
      if (v == 0) continue;
      GameObject* go = SimplePool::Spawn("Tile", {});
      Tile* tile = go ? go->GetComponent<Tile>() : nullptr;
      // A failed spawn leaves a null in m_Tile, which ForEachTile skips.
      if (!tile) continue;
      go->transform().SetPosition(GetTilePositionFromBoardPosition(i, j));
      // The art is 1.28 wide at scale 1, so a cell width of 0.64 gives scale 0.5.
      go->transform().SetLocalScale(m_TileW / kTileArtWidth);
      go->transform().SetParent(&transform(), true);
      tile->SetTileInfo(this, i, j);
      tile->SetColor(v);
      tile->ShowSymbol(false);  // a pooled tile may come from a piece that showed them
      m_Tile.at(i, j) = tile;
      tile->SetAlpha(alpha);
    }
  }
}

void Block::SetTileSize(float tilesize) {
  m_TileW = tilesize;
  m_TileH = TileHeightFor(tilesize);
  m_CenterPos = transform().position();
  CalculateTopLeftPos();
  // The tiles sit where Render puts them at scale 1: the top-left corner is an offset from the origin.
  const Vec3 corner = m_TopLeftDelta;
  ForEachTile([&](Tile& t, int i, int j) {
    // Local positions let the piece's own scale apply on top, and the existing tiles are reused.
    t.transform().SetLocalPosition(CellCenter(corner, i, j, m_TileW));
    t.transform().SetLocalScale(m_TileW / kTileArtWidth);
  });
}

Vec3 Block::GetTilePositionFromBoardPosition(int x, int y) const {
  return CellCenter(m_TopLeftPos, x, y, m_TileW);
}

// Follows the piece as it moves, while m_TopLeftPos stays where it was last calculated.
Vec3 Block::GetTopLeftPos() const { return transform().position() + m_TopLeftDelta; }

void Block::CalculateTopLeftPos() {
  m_TopLeftPos = TopLeftFrom(m_CenterPos, m_TileW);
  m_TopLeftDelta = m_TopLeftPos - transform().position();
}

float Block::DistanceToPoint(Vec3 p) const {
  // Also the answer for a piece without tiles, and the largest distance returned.
  float best = 1000;
  ForEachTile([&](Tile& t, int, int) { best = std::min(best, Distance2D(t.transform().position(), p)); });
  return best;
}

Vec3 Block::Center() const {
  Vec3 sum;
  int n = 0;
  ForEachTile([&](Tile& t, int, int) {
    sum += t.transform().position();
    ++n;
  });
  return n > 0 ? sum * (1.0f / static_cast<float>(n)) : transform().position();
}

// Moves neither the piece nor its tiles, only the corner that cell positions are worked out from.
void Block::SetCenterPos(Vec3 p) {
  m_CenterPos = p;
  CalculateTopLeftPos();
}

void Block::SetTileColor(int row, int col, int color) {
  if (!m_Map.Contains(row, col)) return;
  m_Map.at(row, col) = color;
  if (Tile* t = m_Tile.at(row, col)) t->SetColor(color);
}

void Block::SendToStartPos() {
  const float s = StorageScale();
  // Both tweens last 0.2 seconds, so the piece reaches its storage scale as it arrives.
  Tweens::Move(&gameObject(), m_StartPosition, 0.2f).SetEase(Ease::InOutQuad);
  Tweens::Scale(&gameObject(), {s, s, s}, 0.2f).SetEase(Ease::InOutQuad);
}

void Block::Drop() {
  ForEachTile([](Tile& t, int, int) {
    t.transform().SetParent(nullptr, true);
    t.Drop();
  });
}

void Block::Release() {
  ForEachTile([this](Tile& t, int i, int j) {
    t.transform().SetParent(nullptr, true);
    // Stopped before it goes back, so the tile's next user doesn't get one still moving. Clearing
    // the cell afterwards makes a second Release do nothing.
    t.StopMove();
    SimplePool::Despawn(&t.gameObject());
    m_Tile.at(i, j) = nullptr;
  });
}

void Block::DoHint() {
  GameObject* go = &gameObject();
  // Starts at double size and shrinks to normal in half a second, then blinks.
  go->transform().SetLocalScale(2.0f);
  Tweens::Scale(go, {1, 1, 1}, 0.5f).SetEase(Ease::InExpo).OnComplete([this] { Blink(); });
}

void Block::Blink() { coBlinking = StartCoroutine(coBlink()); }

Coroutine Block::coBlink() {
  for (;;) {
    // Alpha swings between 0.4 and 0.8, about once every 0.63 seconds. The loop has no end of its
    // own; it runs until the coroutine is stopped, for which Blink keeps the handle.
    const float a = 0.6f + 0.2f * std::sin(10.0f * Time::time());
    ForEachTile([a](Tile& t, int, int) { t.SetAlpha(a); });
    co_await NextFrame;
  }
}

void Block::ShowOuntline(bool value) {
  ForEachTile([value](Tile& t, int, int) { t.ShowOutline(value); });
}

void Block::ShowSymbols(bool value) {
  ForEachTile([value](Tile& t, int, int) { t.ShowSymbol(value); });
}

void Block::Glow() {
  ForEachTile([](Tile& t, int, int) { t.Glow(); });
}

bool Block::Glow(int row, int col, GridPos at) {
  // With the piece at (4, 6), board cell (5, 7) is local (1, 1). The range is checked before the
  // grid is read, and a hole in the shape also gives false.
  const int i = row - at.row, j = col - at.col;
  if (i < 0 || j < 0 || i >= m_Height || j >= m_Width) return false;
  Tile* t = m_Tile.at(i, j);
  if (!t) return false;
  t->Glow();
  return true;
}

}  // namespace pim
