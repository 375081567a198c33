// The play area on the screen: the board, the storage area and the pieces in them fitted to the part of the
// world the screen leaves, for a level just built and again whenever that part changes. It only moves and
// sizes what it is given; which piece is where is the play state's to say.
#pragma once

#include <vector>

#include "puzzle/play_area_fit.h"
#include "rules/piece_shape.h"
#include "rules/play_state.h"
#include "rules/storage_layout.h"
#include "rules/tri_grid.h"

namespace pim {

class Block;
class Board;

class PlayAreaFitter {
 public:
  // What a layout places: the level's pieces in spawn order, as the storage packs them and as they show.
  struct Pieces {
    const std::vector<PieceShape>& shapes;
    const std::vector<int>& colors;
    const std::vector<int>& storageOrder;  // the level's storage index
    const std::vector<Block*>& blocks;
    const std::vector<Block*>& shadows;  // entry i belongs to blocks[i]
    const PlayState& state;
    bool loose = false;  // the won level's tiles have fallen loose of their pieces
  };

  void Wire(Board* mainBoard, Board* storageBoard) {
    m_MainBoard = mainBoard;
    m_StorageBoard = storageBoard;
  }
  // Before a level: the storage board at its first size, and, the camera being fitted already, an area no
  // screen has placed takes the view and the board's cell its first size.
  void Start();

  // The screen changed size: an area taken from the view follows it. True when the area is new.
  bool FollowView();
  // A screen places the area (from now on the view no longer does). True when the area is new.
  bool SetRegion(const PlayRegion& region);
  const PlayRegion& region() const { return m_Region; }
  // What the level in play was laid out with.
  const PlayAreaFit& fit() const { return m_Fit; }

  // A new level of the pack: its pieces are packed on the pack's storage grid until a wide area asks for others.
  // packed, when given, is their packing already made on a grid (the load's check makes one on the pack's),
  // taken rather than made again.
  void BeginLevel(int pack, StorageLayout* packed = nullptr);
  // Fits the board, the pieces and the storage area to the region, for a level just built (which says when
  // a piece finds no storage place) or in play. A piece in the hand stays there.
  void LayOut(const Pieces& pieces, bool logFailures);

  // Where a piece goes to cover the main board from cell at.
  Vec3 BoardPositionOf(const Block& block, GridPos at) const;

 private:
  // A storage grid and what the level's pieces need of it once packed: the pack's own first, then taller and
  // narrower ones that hold them all, which the area beside a board on a wide screen may suit better.
  struct StorageGrid {
    int rows = 0, cols = 0;
    int needWidth = 0, needHeight = 0;
  };

  PlayRegion ViewRegion() const;
  void MeasureStorageGrids(const Pieces& pieces);
  // The level's pieces packed on that storage grid. Where a piece goes does not depend on the cell size, so a
  // grid is packed once a level, the first time it is asked for.
  const StorageLayout& PackingOn(const Pieces& pieces, int rows, int cols);
  // The storage grid that gives the largest board in the region, and the fit it gives.
  PlayAreaFit BestFit(const Pieces& pieces, StorageGrid& chosen);
  void PlaceStoredPieces(const Pieces& pieces, const StorageLayout& layout);

  Board* m_MainBoard = nullptr;
  Board* m_StorageBoard = nullptr;
  bool m_RegionFromView = true;  // until a screen places the area
  PlayRegion m_Region;
  PlayAreaFit m_Fit;
  std::vector<StorageGrid> m_StorageGrids;  // empty until a side-by-side fit of the level asks for them
  std::vector<StorageLayout> m_Packings;    // this level's, one per grid packed
  StorageGrid m_StorageGrid;                 // the one the pieces are laid out on
  int m_StorageColumns = 0;                  // of the pack's own grid
};

}  // namespace pim
