// Cutting into pooled pieces, and their places on the storage board.
#include "editor/piece_tray.h"

#include <algorithm>
#include <string>

#include "infra/simple_pool.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "rules/level_cutter.h"

namespace pim {
namespace {

// Turns a painting into pooled blocks and keeps track of which ones occupy cells of the storage
// board. Cut empties the tray, spawns a block per cut piece and lays them out by colour; PickUp
// and Drop then move single pieces. A piece's onStorage and at mirror what was written to the
// board's fill map, so Place and TakeOff change both together. Attach has to supply a board before
// pieces can be placed.
constexpr float kPickUpRange = 0.45f;  // about a cell: the pointer must be on the piece

}  // namespace

void PieceTray::Attach(Board* storage) {
  m_Storage = storage;
  m_Pieces.reserve(64);
  if (m_Storage) m_Storage->ResetFillMap();
}

void PieceTray::Clear() {
  for (EditorPiece& piece : m_Pieces) {
    piece.block->Release();
    SimplePool::Despawn(&piece.block->gameObject());
  }
  m_Pieces.clear();
  // The whole map is reset at once, which is why the loop doesn't take pieces off one by one.
  if (m_Storage) m_Storage->ResetFillMap();
}

bool PieceTray::Place(EditorPiece& piece, GridPos at) {
  Block& block = *piece.block;
  if (!m_Storage->IsFitNoAdjactent(block, at.row, at.col)) return false;
  block.transform().SetPosition(m_Storage->CornerOf(at) - block.m_TopLeftDelta);
  m_Storage->BlockIn(block, at.row, at.col);
  piece.onStorage = true;
  piece.at = at;
  return true;
}

void PieceTray::TakeOff(EditorPiece& piece) {
  // The flag makes a second call harmless: Drop calls this again for a piece PickUp already took
  // off.
  if (piece.onStorage) m_Storage->BlockOut(*piece.block, piece.at.row, piece.at.col);
  piece.onStorage = false;
}

int PieceTray::Cut(const TriGrid& painting, const std::vector<int>& index) {
  Clear();
  if (!m_Storage) return 0;
  const std::vector<CutPiece> cut = CutPieces(painting);
  // With index {2, 0} and cut colours 1, 3, 2, the order becomes 1, 0, 2: colour 3, colour 1, then
  // the unlisted colour 2. The find keeps a repeated colour from adding a piece twice.
  std::vector<std::size_t> order;
  for (int e : index)
    for (std::size_t i = 0; i < cut.size(); ++i)
      if (cut[i].color == e + 1 && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  for (std::size_t i = 0; i < cut.size(); ++i)
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);

  // Maps a cut piece to its place in m_Pieces; it stays −1 when no block was spawned, and such a
  // piece isn't counted as unplaced.
  std::vector<int> made(cut.size(), -1);
  for (std::size_t i = 0; i < cut.size(); ++i) {
    const CutPiece& piece = cut[i];
    Log::Info(std::to_string(piece.color) + " " + std::to_string(piece.rows.size()));
    GameObject* go = SimplePool::Spawn("Block", {});
    Block* block = go ? go->GetComponent<Block>() : nullptr;
    if (!block) {
      Log::Error("The block pool gave no piece");
      continue;
    }
    // The pool resets position and rotation but not scale, so a reused block could keep an old
    // one.
    go->transform().SetLocalScale(1.0f);
    block->InitBlock(piece.rows, piece.cols, piece.color, kCellSize, false);
    made[i] = static_cast<int>(m_Pieces.size());
    m_Pieces.push_back({block, false, {}});
  }
  int unplaced = 0;
  for (std::size_t i : order) {
    if (made[i] < 0) continue;
    EditorPiece& piece = m_Pieces[static_cast<std::size_t>(made[i])];
    GridPos at;
    if (!m_Storage->FindFirstBoardPosToFit(*piece.block, at.row, at.col) || !Place(piece, at)) ++unplaced;
  }
  return unplaced;
}

EditorPiece* PieceTray::PickUp(Vec3 world) {
  EditorPiece* nearest = nullptr;
  float best = kPickUpRange;
  for (EditorPiece& piece : m_Pieces) {
    const float d = piece.block->DistanceToPoint(world);
    if (d < best) {
      best = d;
      nearest = &piece;
    }
  }
  if (nearest) TakeOff(*nearest);
  return nearest;
}

void PieceTray::Drop(GameObject* go) {
  auto it = std::find_if(m_Pieces.begin(), m_Pieces.end(), [go](const EditorPiece& p) { return &p.block->gameObject() == go; });
  if (it == m_Pieces.end()) return;
  const Vec3 p = go->transform().position();
  go->transform().SetPosition({p.x, p.y, 0});
  // Its own cells are freed first, so the piece can't block itself when dropped back over them.
  TakeOff(*it);
  Place(*it, m_Storage->NearestGridPosition(it->block->GetTopLeftPos()));
}

}  // namespace pim
