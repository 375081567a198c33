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
#include "rules/storage_layout.h"
#include "puzzle/tile.h"

namespace pim {
namespace {

GameConfig& Config() {
  static GameConfig fallback;  // a scene without its config still plays with the default sizes
  GameConfig* config = GameConfig::Instance();
  return config ? *config : fallback;
}

// Columns and rows a level's board keeps once its empty bottom rows and right columns are trimmed.
void TrimmedSize(const LevelInfo& level, int& width, int& height) {
  width = height = 0;
  if (level.m_Width <= 0 || level.m_Height <= 0 ||
      level.m_Board.size() < static_cast<std::size_t>(level.m_Width) * static_cast<std::size_t>(level.m_Height))
    return;
  for (int r = 0; r < level.m_Height; ++r)
    for (int c = 0; c < level.m_Width; ++c)
      if (level.m_Board[static_cast<std::size_t>(r * level.m_Width + c)] != 0) {
        width = std::max(width, c + 1);
        height = std::max(height, r + 1);
      }
}

static_assert(PlayerProfile::kMaxStars ==
              static_cast<int>(std::tuple_size_v<decltype(kBasicPackages)> + std::tuple_size_v<decltype(kPremiumPackages)>) *
                  kLevelsPerPack,
              "the star total's range holds one star per level of the catalogue");

// Room left beside the board, in world units, so its outer cells never touch the screen's edges.
constexpr float kBoardMargin = 0.5f;
constexpr float kRowHeight = 0.8660254f;
// Stored pieces may grow to this share of the board's cells, where the storage area has the room.
constexpr float kStorageToBoardCell = 0.55f;

}  // namespace

float GameManager::HalfWidthFor(int screenWidth, int screenHeight, float viewHalfHeight) {
  return screenHeight > 0 ? static_cast<float>(screenWidth) * viewHalfHeight / static_cast<float>(screenHeight) : 5.4f;
}

float GameManager::BoardSizeFor(float halfWidth) { return std::min((2 * halfWidth - kBoardMargin) / 7, kDefaultBoardSize); }

float GameManager::BoardCellFor(int width, int height, float halfWidth, float bandHeight) {
  if (width <= 0 || height <= 0) return BoardSizeFor(halfWidth);
  // A row of w cells spans (w + 1) / 2 cell widths; a row is √0.75 of a cell width high.
  const float across = (2 * halfWidth - kBoardMargin) / ((static_cast<float>(width) + 1) / 2);
  if (bandHeight <= 0) return across;
  return std::min(across, bandHeight / (static_cast<float>(height) * kRowHeight));
}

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

  m_StorageBoard->SetBoardSize(10, 26);
  m_StorageBoard->m_CenterPos =
      m_StorageBoard->transform().position() + Vec3{0, 10 * m_StorageBoard->m_TileH * 0.5f, 0};
  m_StorageBoard->CalculateTopLeftPos();

  m_SymbolsListener = EventManager::Listen(events::kPieceSymbolsChange, this, [this] { ApplySymbols(); });
  // The camera has been fitted to the screen already: a taller screen sees more of the world, not a
  // narrower one, so pieces and cells keep their size there.
  const Camera* camera = Camera::main();
  m_HalfWidth = HalfWidthFor(Screen::width(), Screen::height(), camera ? camera->orthographicSize : 9.6f);
  Config().m_BoardSize = BoardSizeFor(m_HalfWidth);
}

Coroutine GameManager::FillPoolsOnceShown() {
  co_await WaitForEndOfFrame{};
  FillPools();
}

void GameManager::FillPools() {
  if (m_PoolsFilled) return;
  m_PoolsFilled = true;
  SimplePool::Preload(m_TileTemplate, 100, "Tile");
  SimplePool::Preload(m_BlockTemplate, 20, "Block");
  SimplePool::Preload(m_BoardTileTemplate, 50, "BoardTile");
  SimplePool::Preload(m_HinderTemplate, 5, "Hinder");
  SimplePool::Preload(m_RewardTemplate, 5, "Reward");
}

void GameManager::PrepareToPlay() { m_StorageBoard->gameObject().SetActive(true); }

Vec3 GameManager::BoardPositionOf(const Block& block, GridPos at) const {
  return m_MainBoard->CornerOf(at) - block.m_TopLeftDelta;
}

Vec3 GameManager::BoardCenter() const {
  Vec3 top = m_AnchorTop ? m_AnchorTop->position() : Vec3{};
  Vec3 mid = m_AnchorMid ? m_AnchorMid->position() : Vec3{};
  return (top + mid) * 0.5f;
}

bool GameManager::LoadLevel(int group, int pack, int level) {
  FillPools();
  std::optional<LevelInfo> info = LevelInfo::GetLevelInfo(group, pack, level);
  if (!info) {
    Log::Error("Level " + LevelInfo::ResourceName(group, pack, level) + " cannot be played: no readable record");
    return false;
  }
  // What the editor refuses to pass cannot be played either: refused before a piece is built.
  if (const std::vector<std::string> faults = PlayFaults(*info, pack); !faults.empty()) {
    std::string reasons;
    for (const std::string& f : faults) reasons += (reasons.empty() ? "" : "; ") + f;
    Log::Error("Level " + LevelInfo::ResourceName(group, pack, level) + " cannot be played: " + reasons);
    return false;
  }
  if (m_LevelText) m_LevelText->SetText("Level " + std::to_string(level + 1));
  m_Group = group;
  m_Pack = pack;
  m_Level = level;
  m_BlockList.clear();
  m_LevelInfo = std::move(*info);
  if (m_AnchorTop && m_AnchorMid) {
    int width = 0, height = 0;
    TrimmedSize(m_LevelInfo, width, height);
    const float band = m_AnchorTop->position().y - m_AnchorMid->position().y;
    Config().m_BoardSize = BoardCellFor(width, height, m_HalfWidth, band);
  }
  m_MainBoard->InitBoard(m_LevelInfo.m_Width, m_LevelInfo.m_Height, m_LevelInfo.m_Board, BoardCenter());
  m_State.Reset(*m_MainBoard);
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
  m_StorageBoard->gameObject().SetActive(true);
  SpawnBlock();
  m_Loaded = true;
  m_Completing = false;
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
  m_Pieces = CutPieces(*m_MainBoard);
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
    ghost->transform().SetPosition(BoardPositionOf(*ghost, {piece.r0, piece.c0}));
    ghost->gameObject().SetActive(false);
    m_State.AddPiece(piece);
    m_BlockList.push_back(block);
    m_ShadowBlockList.push_back(shade);
    if (shapes == m_Shapes.size()) m_Shapes.emplace_back();
    m_Shapes[shapes++] = piece.shape;
    m_Colors.push_back(piece.color);
  }

  m_Shapes.resize(shapes);

  const int pack = m_Pack;
  const int width = pack >= 0 && pack < static_cast<int>(config.m_StorageMaxWidth.size())
                        ? config.m_StorageMaxWidth[static_cast<std::size_t>(pack)]
                        : StorageWidthForPack(pack);
  const Vec3 storageCenter = m_StorageBoard->transform().position();
  const float cap = std::max(kStorageCellCap, kStorageToBoardCell * config.m_BoardSize);
  StorageLayout layout = LayoutStorage(m_Shapes, m_Colors, m_LevelInfo.m_Index, width, m_HalfWidth, true, cap);
  config.m_SmallSize = layout.cellSize;

  // The storage board keeps the packed cells, as the layout found them, and places them in the world.
  Board& storage = *m_StorageBoard;
  storage.SetBoardSize(kStorageRows, width);
  storage.SetCenterPos(storageCenter);
  storage.ResetFillMap();
  const Vec3 toCenter = storage.OffsetToCenter(layout.free);
  const float scale = config.StorageScale();
  for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
    Block& block = *m_BlockList[i];
    const StoragePlacement& place = layout.places[i];
    if (place.placed) {
      storage.BlockIn(block, place.row, place.col);
      block.transform().SetPosition(storage.CornerOf({place.row, place.col}) - block.m_TopLeftDelta * scale);
      block.transform().SetLocalScale(scale);
      block.ShowOuntline(false);
    }
    block.transform().SetPosition(block.transform().position() + toCenter);
    block.SetStartPosition(block.transform().position());
  }
  ApplySymbols();
}

void GameManager::FollowStorage(float floor) {
  // While the level completes its tiles fall loose of their pieces; the next level is laid out afresh.
  if (!m_Loaded || m_Completing) return;
  Board& storage = *m_StorageBoard;
  float shift = storage.transform().position().y - storage.m_CenterPos.y;
  if (shift == 0) return;
  // The reach of every piece at its storage place, where the ones away from it go back to.
  const float scale = Config().StorageScale();
  float low = 1e9f, high = -1e9f;
  for (const Block* block : m_BlockList) {
    const Vec3 at = block->transform().position();
    const float toHome = scale / std::max(1e-6f, block->transform().localScale().y);
    const float half = block->m_TileH * scale * 0.5f;
    for (int r = 0; r < block->m_Tile.rows(); ++r)
      for (int c = 0; c < block->m_Tile.cols(); ++c)
        if (const Tile* t = block->m_Tile.at(r, c)) {
          const float y = block->m_StartPosition.y + (t->transform().position().y - at.y) * toHome;
          low = std::min(low, y - half);
          high = std::max(high, y + half);
        }
  }
  // The board keeps the place it was built in: where it fills its band, rising all the way would push the
  // pieces into it, so they centre between the bar and the board instead.
  if (shift > 0 && low <= high) {
    const Board& board = *m_MainBoard;
    const float boardBottom = board.m_CenterPos.y - static_cast<float>(board.m_Height) * board.m_TileH * 0.5f;
    shift = std::min(shift, (floor + boardBottom - low - high) * 0.5f);
  }
  const Vec3 delta{0, shift, 0};
  storage.SetCenterPos(storage.m_CenterPos + delta);
  for (int i = 0; i < pieceCount(); ++i) {
    Block& block = *m_BlockList[static_cast<std::size_t>(i)];
    block.SetStartPosition(block.m_StartPosition + delta);
    // A piece on the board or in the hand stays where it is; it goes home to the new place.
    if (m_State.piece(i).spot != PieceSpot::Storage) continue;
    // A glide home ends where it was going before the whole piece moves.
    Tweens::Kill(&block.gameObject(), true);
    block.transform().SetPosition(block.transform().position() + delta);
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
  m_AnchorTop = parts.anchorTop;
  m_AnchorMid = parts.anchorMid;
}

}  // namespace pim
