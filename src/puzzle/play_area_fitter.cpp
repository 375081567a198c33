// Under the board on a tall area the pack's own storage grid; beside it on a wide one, whichever grid lets the
// board grow most.
#include "puzzle/play_area_fitter.h"

#include <algorithm>
#include <utility>

#include "platform/core/backend.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "rules/storage_layout.h"

namespace pim {
namespace {

// Room left beside the board, in world units, so its outer cells never touch the screen's edges.
constexpr float kBoardMargin = 0.5f;
// Without a screen to place the area, the view keeps this much room at its top for a title, in world units.
constexpr float kViewTitleRoom = 1.65f;

// The board cell width that fits thirteen columns across a view halfWidth wide each side of its middle.
float BoardSizeFor(float halfWidth) { return std::min((2 * halfWidth - kBoardMargin) / 7, kDefaultBoardSize); }

}  // namespace

void PlayAreaFitter::Start() {
  m_StorageGrids.reserve(4);
  m_Packings.reserve(4);
  m_StorageBoard->SetBoardSize(10, 26);
  m_StorageBoard->m_CenterPos =
      m_StorageBoard->transform().position() + Vec3{0, 10 * m_StorageBoard->m_TileH * 0.5f, 0};
  m_StorageBoard->CalculateTopLeftPos();
  // A taller screen sees more of the world, not a narrower one, so pieces and cells keep their size there.
  if (m_RegionFromView) m_Region = ViewRegion();
  GameConfig::Current().m_BoardSize = BoardSizeFor(m_Region.width() / 2);
}

bool PlayAreaFitter::FollowView() {
  if (!m_RegionFromView) return false;
  m_Region = ViewRegion();
  return true;
}

bool PlayAreaFitter::SetRegion(const PlayRegion& region) {
  m_RegionFromView = false;
  if (region == m_Region) return false;
  m_Region = region;
  return true;
}

PlayRegion PlayAreaFitter::ViewRegion() const {
  const Camera* camera = Camera::main();
  const float halfHeight = camera ? camera->orthographicSize : 9.6f;
  const float halfWidth = halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  const Vec3 at = camera ? camera->transform().position() : Vec3{};
  PlayRegion region{at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight - kViewTitleRoom, false};
  region.sideBySide = region.width() > region.height();
  return region;
}

void PlayAreaFitter::BeginLevel(int pack, StorageLayout* packed) {
  const GameConfig& config = GameConfig::Current();
  m_StorageColumns = pack >= 0 && pack < static_cast<int>(config.m_StorageMaxWidth.size())
                         ? config.m_StorageMaxWidth[static_cast<std::size_t>(pack)]
                         : StorageWidthForPack(pack);
  m_StorageGrids.clear();
  m_Packings.clear();
  if (packed) m_Packings.push_back(std::move(*packed));
}

Vec3 PlayAreaFitter::BoardPositionOf(const Block& block, GridPos at) const {
  return m_MainBoard->CornerOf(at) - block.m_TopLeftDelta;
}

void PlayAreaFitter::MeasureStorageGrids(const Pieces& pieces) {
  // How much room the packed pieces need is the same at every cell size: measured once per level, on the
  // pack's grid and on taller ones of about as many cells that hold every piece.
  const int columns = m_StorageColumns;
  for (int rows : {kStorageRows, 12, 15, 18}) {
    const int cols = rows == kStorageRows ? columns : std::max(8, (columns * kStorageRows + rows - 1) / rows);
    const StorageLayout& packed = PackingOn(pieces, rows, cols);
    if (rows != kStorageRows && packed.unplaced > 0) continue;
    m_StorageGrids.push_back({rows, cols, packed.neededWidth, packed.neededHeight});
  }
}

const StorageLayout& PlayAreaFitter::PackingOn(const Pieces& pieces, int rows, int cols) {
  for (const StorageLayout& packed : m_Packings)
    if (packed.rows == rows && packed.cols == cols) return packed;
  m_Packings.push_back(LayoutStorage(pieces.shapes, pieces.colors, pieces.storageOrder, cols, Vec2{1, 1}, false,
                                     kStorageCellCap, rows));
  return m_Packings.back();
}

PlayAreaFit PlayAreaFitter::BestFit(const Pieces& pieces, StorageGrid& chosen) {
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
  if (m_StorageGrids.empty()) MeasureStorageGrids(pieces);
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

void PlayAreaFitter::LayOut(const Pieces& pieces, bool logFailures) {
  GameConfig& config = GameConfig::Current();
  m_Fit = BestFit(pieces, m_StorageGrid);
  config.m_BoardSize = m_Fit.boardCell;
  m_MainBoard->Place(m_Fit.boardCell, m_Fit.boardCentre);
  const StorageLayout& layout = PackingOn(pieces, m_StorageGrid.rows, m_StorageGrid.cols);
  if (logFailures) LogPiecesWithoutRoom(layout);
  config.m_SmallSize = StorageCellSize(layout.neededWidth, layout.neededHeight, m_Fit.storageArea, m_Fit.storageCap);
  // Once the won level's tiles have fallen loose there are no pieces left to lay out.
  if (pieces.loose) return;
  for (std::size_t i = 0; i < pieces.blocks.size(); ++i) {
    Block& block = *pieces.blocks[i];
    block.SetTileSize(m_Fit.boardCell);
    if (i < pieces.shadows.size()) pieces.shadows[i]->SetTileSize(m_Fit.boardCell);
    if (Block* ghost = block.hint) {
      ghost->SetTileSize(m_Fit.boardCell);
      ghost->transform().SetPosition(BoardPositionOf(*ghost, pieces.state.piece(static_cast<int>(i)).solution));
    }
  }
  PlaceStoredPieces(pieces, layout);
}

void PlayAreaFitter::PlaceStoredPieces(const Pieces& pieces, const StorageLayout& layout) {
  // The storage board keeps the packed cells, as the layout found them, and places them in the world.
  Board& storage = *m_StorageBoard;
  storage.transform().SetPosition(m_Fit.storageCentre);
  storage.SetBoardSize(m_StorageGrid.rows, m_StorageGrid.cols);
  storage.SetCenterPos(m_Fit.storageCentre);
  storage.ResetFillMap();
  const Vec3 toCenter = storage.OffsetToCenter(layout.free);
  const float scale = GameConfig::Current().StorageScale();
  for (std::size_t i = 0; i < pieces.blocks.size(); ++i) {
    Block& block = *pieces.blocks[i];
    const StoragePlacement& place = layout.places[i];
    // A piece the storage grid had no room for waits in the middle of the area.
    Vec3 home = m_Fit.storageCentre;
    if (place.placed) {
      storage.BlockIn(block, place.row, place.col);
      home = storage.CornerOf({place.row, place.col}) - block.m_TopLeftDelta * scale + toCenter;
    }
    block.SetStartPosition(home);
    const PlayPiece& piece = pieces.state.piece(static_cast<int>(i));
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

}  // namespace pim
