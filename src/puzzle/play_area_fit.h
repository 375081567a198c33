// Where the board and the storage area go in the part of the world the screen leaves them, and how large
// their cells are: the board above the storage area on a tall screen, beside it on a wide one.
#pragma once

#include "platform/base/math.h"

namespace pim {

// A rectangle of the world, in world units, y up.
struct PlayRegion {
  float left = -5.4f, bottom = -9.6f, right = 5.4f, top = 9.6f;
  bool sideBySide = false;  // the storage area right of the board, not under it

  float width() const { return right - left; }
  float height() const { return top - bottom; }
  bool operator==(const PlayRegion&) const = default;
};

// What a level asks of the area: the columns and rows its cells span, and the half cells and rows its
// stored pieces need once packed (the storage layout's neededWidth and neededHeight).
struct PlayNeeds {
  int boardCols = 0, boardRows = 0;
  int storageWidth = 0, storageHeight = 0;
};

struct PlayAreaFit {
  float boardCell = 0;  // the board's cell width
  Vec3 boardCentre;     // where the middle of the board's cells goes
  Vec2 storageArea;     // the room the stored pieces are sized to (see StorageCellSize)
  float storageCap = 0;  // the largest stored cell beside this board
  Vec3 storageCentre;   // where the middle of the packed pieces goes
};

// Room between the area's parts and from its edges, in world units.
inline constexpr float kPlayGap = 0.25f;
// Stored pieces under the board have a band this high; beside it, the area's height.
inline constexpr float kStorageBandHeight = 3.6f;
// Stored pieces may grow to this share of the board's cells, where the storage area has the room.
inline constexpr float kStorageToBoardCell = 0.55f;

// The largest board cell that fits, cells at least as large as the storage layout's cap where there is
// room, and the parts centred in their places. A region too small for anything still gives positive sizes.
PlayAreaFit FitPlayArea(const PlayRegion& region, const PlayNeeds& needs);

}  // namespace pim
