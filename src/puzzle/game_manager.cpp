// The play controller's scene setup and the loading, spawning and releasing of levels.
#include "puzzle/game_manager.h"

#include <tuple>

#include "infra/event_manager.h"
#include "infra/simple_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/tween/tween.h"
#include "platform/io/application.h"
#include "platform/base/log.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "rules/level_checker.h"
#include "rules/level_cutter.h"
#include "rules/storage_layout.h"
#include "puzzle/tile.h"

namespace pim {

// The reserves only spare regrowth while the first levels load, and a level of more than 32 pieces
// still fits. The listener is kept in a member so that a change of the symbol setting reaches the
// pieces already in play.
void GameManager::Start() {
  Application::SetTargetFrameRate(60);
  Input::SetMultiTouchEnabled(false);
  // The first frame takes nothing from the pools: they fill once it is shown, or sooner if a level loads.
  StartCoroutine(FillPoolsOnceShown());
  m_BlockList.reserve(32);
  m_ShadowBlockList.reserve(32);
  m_Pieces.reserve(32);
  m_Shapes.reserve(32);
  m_Colors.reserve(32);
  m_Area.Start();
  m_SymbolsListener = EventManager::Listen(events::kPieceSymbolsChange, this, [this] { ApplySymbols(); });
}

// Pieces are laid out again only when the area reports a change. Failures go unlogged here because
// LoadLevel has already logged them for the same level.
void GameManager::OnScreenResize(int, int) {
  if (m_Area.FollowView()) LayOutPlayArea(false);
}

void GameManager::SetPlayRegion(const PlayRegion& region) {
  if (m_Area.SetRegion(region)) LayOutPlayArea(false);
}

// Without a loaded level this does nothing, so LoadLevel has to set m_Loaded before it calls here.
void GameManager::LayOutPlayArea(bool logFailures) {
  if (!m_Loaded) return;
  m_Area.LayOut({m_Shapes, m_Colors, m_LevelInfo.m_Index, m_BlockList, m_ShadowBlockList, m_State, m_Dropped},
                logFailures);
}

Coroutine GameManager::FillPoolsOnceShown() {
  co_await WaitForEndOfFrame{};
  FillPools();
}

// Both the first-frame coroutine and LoadLevel call this; the flag turns whichever comes second
// into a no-op.
void GameManager::FillPools() {
  if (m_PoolsFilled) return;
  m_PoolsFilled = true;
  SimplePool::Preload(m_TileTemplate, 100, "Tile", this);
  SimplePool::Preload(m_BlockTemplate, 20, "Block", this);
  SimplePool::Preload(m_BoardTileTemplate, 50, "BoardTile", this);
  SimplePool::Preload(m_HinderTemplate, 5, "Hinder", this);
  SimplePool::Preload(m_RewardTemplate, 5, "Reward", this);
}

void GameManager::PrepareToPlay() { m_StorageBoard->gameObject().SetActive(true); }

// Everything that can refuse the level comes before the first change to the play state. Pieces of
// an earlier level should already have gone back through ReleaseLevel, since clearing m_BlockList
// here only forgets the pointers.
bool GameManager::LoadLevel(int group, int pack, int level) {
  FillPools();
  std::optional<LevelInfo> info = LevelInfo::GetLevelInfo(group, pack, level);
  if (!info) {
    Log::Error("Level " + LevelInfo::ResourceName(group, pack, level) + " cannot be played: no readable record");
    return false;
  }
  // The record is cut once, aside, so that a refused level leaves the one in play as it was; the checks
  // judge the pieces the level is then played with.
  m_RecordCells.LoadCells(info->m_Width, info->m_Height, info->m_Board);
  std::vector<CutPiece> pieces = CutPieces(m_RecordCells);
  // What the editor refuses to pass cannot be played either: refused before a piece is built.
  StorageLayout packed;
  // Besides listing the faults, the check fills packed, which SpawnBlock later hands to the area
  // so the storage need not be packed again.
  if (const std::vector<std::string> faults = PlayFaults(pieces, info->m_Index, pack, &packed); !faults.empty()) {
    std::string reasons;
    for (const std::string& f : faults) reasons += (reasons.empty() ? "" : "; ") + f;
    Log::Error("Level " + LevelInfo::ResourceName(group, pack, level) + " cannot be played: " + reasons);
    return false;
  }
  // Levels count from 0 inside and from 1 on screen: level 0 reads as 1.
  if (m_LevelText) m_LevelText->SetText(Tr("hud.level", {TextArg::Number("level", level + 1)}));
  m_Group = group;
  m_Pack = pack;
  m_Level = level;
  m_BlockList.clear();
  // info is emptied by this move; from here on read m_LevelInfo.
  m_LevelInfo = std::move(*info);
  m_MainBoard->Release();
  m_MainBoard->LoadCells(m_LevelInfo.m_Width, m_LevelInfo.m_Height, m_LevelInfo.m_Board);
  // The state takes its cells from the main board, so this follows LoadCells, and it precedes
  // SpawnBlock, which adds the pieces to the state.
  m_State.Reset(*m_MainBoard);
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
  m_StorageBoard->gameObject().SetActive(true);
  m_Pieces = std::move(pieces);
  SpawnBlock(packed);
  m_Loaded = true;
  m_Completing = false;
  m_Dropped = false;
  LayOutPlayArea(true);
  if (group == 0) events().LogEventPlayLevel(pack, level);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetLastPackagePlayed(m_Group, m_Pack);
  return true;
}

// After level kLevelsPerPack - 1 comes level 0 of the next pack. The pack has no upper bound here:
// past the last one LoadLevel finds no record and returns false, leaving the current level's
// numbers as they were.
bool GameManager::LoadNextLevel() {
  int pack = m_Pack, level = m_Level + 1;
  if (level >= kLevelsPerPack) {
    ++pack;
    level = 0;
  }
  return LoadLevel(m_Group, pack, level);
}

Block* GameManager::SpawnPiece(const CutPiece& piece, bool isShadow) {
  GameObject* go = SimplePool::Spawn("Block", {});
  Block* block = go ? go->GetComponent<Block>() : nullptr;
  if (!block) return nullptr;
  // A pooled object may still carry the storage scale of its last use.
  go->transform().SetLocalScale(1.0f);
  block->InitBlock(piece.rows, piece.cols, piece.color, GameConfig::Current().m_BoardSize, isShadow);
  return block;
}

// Each cut piece becomes three blocks: the piece itself, its snap shadow and its hint ghost. The
// block, shadow, shape and colour lists and the play state grow together, so index i means the
// same piece in all of them.
void GameManager::SpawnBlock(StorageLayout& packed) {
  GameConfig& config = GameConfig::Current();
  // Shapes are assigned over last level's, so their cell grids are reused rather than allocated.
  std::size_t shapes = 0;
  m_Colors.clear();

  for (const CutPiece& piece : m_Pieces) {
    Block* block = SpawnPiece(piece, false);
    Block* shade = SpawnPiece(piece, true);
    Block* ghost = SpawnPiece(piece, true);
    // If one of the three is missing, the others go back to the pool and the piece enters no list,
    // which keeps the indices aligned.
    if (!block || !shade || !ghost) {
      Log::Error("The block pool gave no piece");
      for (Block* b : {block, shade, ghost})
        if (b) SimplePool::Despawn(&b->gameObject());
      continue;
    }
    // Only the piece shrinks to storage size; shadow and ghost stay at board scale because they
    // are shown on the board.
    block->transform().SetLocalScale(config.StorageScale());
    block->shadow = &shade->gameObject();
    block->hint = ghost;
    shade->gameObject().SetActive(false);
    ghost->gameObject().SetActive(false);
    m_State.AddPiece(piece);
    m_BlockList.push_back(block);
    m_ShadowBlockList.push_back(shade);
    if (shapes == m_Shapes.size()) m_Shapes.emplace_back();
    m_Shapes[shapes++] = piece.shape;
    m_Colors.push_back(piece.color);
  }

  // Drops leftovers of a larger level: after 9 shapes, a level of 7 overwrites the first seven and
  // this removes the last two.
  m_Shapes.resize(shapes);
  // The check's packing holds while every piece was built.
  m_Area.BeginLevel(m_Pack, m_Shapes.size() == m_Pieces.size() ? &packed : nullptr);
  ApplySymbols();
}

// Without a profile the symbols are off. Shadows and ghosts are left alone.
void GameManager::ApplySymbols() {
  PlayerProfile* profile = PlayerProfile::Instance();
  const bool on = profile && profile->GetSymbolState() != 0;
  for (Block* block : m_BlockList) block->ShowSymbols(on);
}

// Shadow and ghost are read into locals before the piece's links are cleared, as they are still
// needed for the despawn. Blocks are released and their tweens killed before they return to the
// pool.
void GameManager::ReleaseLevel() {
  for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
    Block* block = m_BlockList[i];
    Block* ghost = block->hint;
    Block* shade = i < m_ShadowBlockList.size() ? m_ShadowBlockList[i] : nullptr;
    block->Release();
    block->shadow = nullptr;
    block->hint = nullptr;
    for (Block* b : {block, shade, ghost}) {
      if (!b) continue;
      b->Release();
      // A glide home, a settle or a hint pop still running would move the object after its next spawn.
      Tweens::Kill(&b->gameObject());
    }
    if (ghost) ghost->StopAllCoroutines();
    for (Block* b : {block, shade, ghost})
      if (b) SimplePool::Despawn(&b->gameObject());
  }
  m_BlockList.clear();
  m_ShadowBlockList.clear();
  m_MainBoard->Release();
  m_StorageBoard->Release();
  m_State.Clear();
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
  m_Loaded = false;
  m_Completing = false;
  // OnLevelCompleted compares this number after each wait, so a win sequence begun on the released
  // level stops and its delayed result is not shown.
  ++m_LevelSerial;
}

void GameManager::ClearToBack() {
  m_StorageBoard->gameObject().SetActive(false);
  ReleaseLevel();
}

void GameManager::HideStorage() {
  if (m_StorageBoard) m_StorageBoard->gameObject().SetActive(false);
}

// Has to run before a level is loaded: the pools are filled from these templates, and LoadLevel
// uses both boards without a null check.
void GameManager::Wire(const Parts& parts) {
  m_TileTemplate = parts.tile;
  m_BlockTemplate = parts.block;
  m_HinderTemplate = parts.hinder;
  m_BoardTileTemplate = parts.boardTile;
  m_RewardTemplate = parts.reward;
  m_MainBoard = parts.mainBoard;
  m_StorageBoard = parts.storageBoard;
  m_Area.Wire(m_MainBoard, m_StorageBoard);
}

}  // namespace pim
