// The play controller's scene setup and the loading, spawning and releasing of levels.
#include "puzzle/game_manager.h"

#include <algorithm>
#include <tuple>

#include "infra/event_manager.h"
#include "infra/simple_pool.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/tween/tween.h"
#include "platform/io/application.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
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
namespace {

GameConfig& Config() {
  static GameConfig fallback;  // a scene without its config still plays with the default sizes
  GameConfig* config = GameConfig::Instance();
  return config ? *config : fallback;
}

// Room left beside the board, in world units, so its outer cells never touch the screen's edges.
constexpr float kBoardMargin = 0.5f;
// Without a screen to place the area, the view keeps this much room at its top for a title, in world units.
constexpr float kViewTitleRoom = 1.65f;

}  // namespace

float GameManager::BoardSizeFor(float halfWidth) { return std::min((2 * halfWidth - kBoardMargin) / 7, kDefaultBoardSize); }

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
  m_StorageGrids.reserve(4);
  m_Packings.reserve(4);

  m_StorageBoard->SetBoardSize(10, 26);
  m_StorageBoard->m_CenterPos =
      m_StorageBoard->transform().position() + Vec3{0, 10 * m_StorageBoard->m_TileH * 0.5f, 0};
  m_StorageBoard->CalculateTopLeftPos();

  m_SymbolsListener = EventManager::Listen(events::kPieceSymbolsChange, this, [this] { ApplySymbols(); });
  // The camera has been fitted to the screen already: a taller screen sees more of the world, not a
  // narrower one, so pieces and cells keep their size there.
  if (m_RegionFromView) m_Region = ViewRegion();
  Config().m_BoardSize = BoardSizeFor(m_Region.width() / 2);
}

void GameManager::OnScreenResize(int, int) {
  if (!m_RegionFromView) return;
  m_Region = ViewRegion();
  if (m_Loaded) LayOutPlayArea(false);
}

PlayRegion GameManager::ViewRegion() const {
  const Camera* camera = Camera::main();
  const float halfHeight = camera ? camera->orthographicSize : 9.6f;
  const float halfWidth = halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  const Vec3 at = camera ? camera->transform().position() : Vec3{};
  PlayRegion region{at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight - kViewTitleRoom, false};
  region.sideBySide = region.width() > region.height();
  return region;
}

void GameManager::SetPlayRegion(const PlayRegion& region) {
  m_RegionFromView = false;
  if (region == m_Region) return;
  m_Region = region;
  if (m_Loaded) LayOutPlayArea(false);
}

Coroutine GameManager::FillPoolsOnceShown() {
  co_await WaitForEndOfFrame{};
  FillPools();
}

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

Vec3 GameManager::BoardPositionOf(const Block& block, GridPos at) const {
  return m_MainBoard->CornerOf(at) - block.m_TopLeftDelta;
}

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
  if (const std::vector<std::string> faults = PlayFaults(pieces, info->m_Index, pack, &packed); !faults.empty()) {
    std::string reasons;
    for (const std::string& f : faults) reasons += (reasons.empty() ? "" : "; ") + f;
    Log::Error("Level " + LevelInfo::ResourceName(group, pack, level) + " cannot be played: " + reasons);
    return false;
  }
  if (m_LevelText) m_LevelText->SetText(Tr("hud.level", {TextArg::Number("level", level + 1)}));
  m_Group = group;
  m_Pack = pack;
  m_Level = level;
  m_BlockList.clear();
  m_LevelInfo = std::move(*info);
  m_MainBoard->Release();
  m_MainBoard->LoadCells(m_LevelInfo.m_Width, m_LevelInfo.m_Height, m_LevelInfo.m_Board);
  m_State.Reset(*m_MainBoard);
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
  m_StorageBoard->gameObject().SetActive(true);
  m_Pieces = std::move(pieces);
  SpawnBlock();
  // The check packed the pieces on the pack's grid; that packing holds while every piece was built.
  m_Packings.clear();
  if (m_Shapes.size() == m_Pieces.size()) m_Packings.push_back(std::move(packed));
  m_Loaded = true;
  m_Completing = false;
  m_Dropped = false;
  LayOutPlayArea(true);
  if (group == 0) events().LogEventPlayLevel(pack, level);
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetLastPackagePlayed(m_Group, m_Pack);
  return true;
}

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
  go->transform().SetLocalScale(1.0f);
  block->InitBlock(piece.rows, piece.cols, piece.color, Config().m_BoardSize, isShadow);
  return block;
}

void GameManager::SpawnBlock() {
  GameConfig& config = Config();
  // Shapes are assigned over last level's, so their cell grids are reused rather than allocated.
  std::size_t shapes = 0;
  m_Colors.clear();

  for (const CutPiece& piece : m_Pieces) {
    Block* block = SpawnPiece(piece, false);
    Block* shade = SpawnPiece(piece, true);
    Block* ghost = SpawnPiece(piece, true);
    if (!block || !shade || !ghost) {
      Log::Error("The block pool gave no piece");
      for (Block* b : {block, shade, ghost})
        if (b) SimplePool::Despawn(&b->gameObject());
      continue;
    }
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

  m_Shapes.resize(shapes);
  m_StorageColumns = StorageColumns();
  m_StorageGrids.clear();
  ApplySymbols();
}

void GameManager::MeasureStorageGrids() {
  // How much room the packed pieces need is the same at every cell size: measured once per level, on the
  // pack's grid and on taller ones of about as many cells that hold every piece.
  const int columns = m_StorageColumns;
  for (int rows : {kStorageRows, 12, 15, 18}) {
    const int cols = rows == kStorageRows ? columns : std::max(8, (columns * kStorageRows + rows - 1) / rows);
    const StorageLayout& packed = PackingOn(rows, cols);
    if (rows != kStorageRows && packed.unplaced > 0) continue;
    m_StorageGrids.push_back({rows, cols, packed.neededWidth, packed.neededHeight});
  }
}

const StorageLayout& GameManager::PackingOn(int rows, int cols) {
  for (const StorageLayout& packed : m_Packings)
    if (packed.rows == rows && packed.cols == cols) return packed;
  m_Packings.push_back(
      LayoutStorage(m_Shapes, m_Colors, m_LevelInfo.m_Index, cols, Vec2{1, 1}, false, kStorageCellCap, rows));
  return m_Packings.back();
}

int GameManager::StorageColumns() const {
  const GameConfig& config = Config();
  return m_Pack >= 0 && m_Pack < static_cast<int>(config.m_StorageMaxWidth.size())
             ? config.m_StorageMaxWidth[static_cast<std::size_t>(m_Pack)]
             : StorageWidthForPack(m_Pack);
}

PlayAreaFit GameManager::BestFit(StorageGrid& chosen) {
  const TriGrid::Span cells = m_MainBoard->OccupiedSpan();
  auto fitFor = [&](const StorageGrid& grid) {
    return FitPlayArea(m_Region, {cells.cols(), cells.rows(), grid.needWidth, grid.needHeight});
  };
  // Under the board the pack's own wide grid suits the band, and the band's fit asks nothing of the packing.
  if (!m_Region.sideBySide) {
    chosen = {kStorageRows, m_StorageColumns, 0, 0};
    return fitFor(chosen);
  }
  // Beside it a taller one may let the board grow; the grids are measured the first time a level needs them.
  if (m_StorageGrids.empty()) MeasureStorageGrids();
  chosen = m_StorageGrids.front();
  PlayAreaFit best = fitFor(chosen);
  for (std::size_t i = 1; i < m_StorageGrids.size(); ++i) {
    const PlayAreaFit fit = fitFor(m_StorageGrids[i]);
    if (fit.boardCell > best.boardCell * 1.02f) {
      best = fit;
      chosen = m_StorageGrids[i];
    }
  }
  return best;
}

void GameManager::LayOutPlayArea(bool logFailures) {
  GameConfig& config = Config();
  m_Fit = BestFit(m_StorageGrid);
  config.m_BoardSize = m_Fit.boardCell;
  m_MainBoard->Place(m_Fit.boardCell, m_Fit.boardCentre);
  const StorageLayout& layout = PackingOn(m_StorageGrid.rows, m_StorageGrid.cols);
  if (logFailures) LogPiecesWithoutRoom(layout);
  config.m_SmallSize = StorageCellSize(layout.neededWidth, layout.neededHeight, m_Fit.storageArea, m_Fit.storageCap);
  // Once the won level's tiles have fallen loose there are no pieces left to lay out.
  if (m_Dropped) return;
  for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
    Block& block = *m_BlockList[i];
    block.SetTileSize(m_Fit.boardCell);
    if (i < m_ShadowBlockList.size()) m_ShadowBlockList[i]->SetTileSize(m_Fit.boardCell);
    if (Block* ghost = block.hint) {
      ghost->SetTileSize(m_Fit.boardCell);
      ghost->transform().SetPosition(BoardPositionOf(*ghost, m_State.piece(static_cast<int>(i)).solution));
    }
  }
  PlaceStoredPieces(layout);
}

void GameManager::PlaceStoredPieces(const StorageLayout& layout) {
  // The storage board keeps the packed cells, as the layout found them, and places them in the world.
  Board& storage = *m_StorageBoard;
  storage.transform().SetPosition(m_Fit.storageCentre);
  storage.SetBoardSize(m_StorageGrid.rows, m_StorageGrid.cols);
  storage.SetCenterPos(m_Fit.storageCentre);
  storage.ResetFillMap();
  const Vec3 toCenter = storage.OffsetToCenter(layout.free);
  const float scale = Config().StorageScale();
  for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
    Block& block = *m_BlockList[i];
    const StoragePlacement& place = layout.places[i];
    // A piece the storage grid had no room for waits in the middle of the area.
    Vec3 home = m_Fit.storageCentre;
    if (place.placed) {
      storage.BlockIn(block, place.row, place.col);
      home = storage.CornerOf({place.row, place.col}) - block.m_TopLeftDelta * scale + toCenter;
    }
    block.SetStartPosition(home);
    const PlayPiece& piece = m_State.piece(static_cast<int>(i));
    // A piece in the hand stays there; the others take their places at once, a glide or a settle cut short.
    if (piece.spot == PieceSpot::Lifted) continue;
    Tweens::Kill(&block.gameObject());
    if (piece.spot == PieceSpot::Board) {
      block.transform().SetLocalScale(1.0f);
      block.transform().SetPosition(BoardPositionOf(block, piece.at));
    } else {
      block.transform().SetLocalScale(scale);
      block.transform().SetPosition(home);
      block.ShowOuntline(false);
    }
  }
}

void GameManager::ApplySymbols() {
  PlayerProfile* profile = PlayerProfile::Instance();
  const bool on = profile && profile->GetSymbolState() != 0;
  for (Block* block : m_BlockList) block->ShowSymbols(on);
}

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
  ++m_LevelSerial;
}

void GameManager::ClearToBack() {
  m_StorageBoard->gameObject().SetActive(false);
  ReleaseLevel();
}

void GameManager::HideStorage() {
  if (m_StorageBoard) m_StorageBoard->gameObject().SetActive(false);
}

void GameManager::Wire(const Parts& parts) {
  m_TileTemplate = parts.tile;
  m_BlockTemplate = parts.block;
  m_HinderTemplate = parts.hinder;
  m_BoardTileTemplate = parts.boardTile;
  m_RewardTemplate = parts.reward;
  m_MainBoard = parts.mainBoard;
  m_StorageBoard = parts.storageBoard;
}

}  // namespace pim
