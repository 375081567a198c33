// Which packs exist, how many pieces their levels have, and what a premium pack asks of its levels.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace pim::levelgen {

inline constexpr int kLevelsPerPack = 80;
// A pack's first and last twenty levels: how the game rises is told by them, from pack to pack.
inline constexpr int kEdgeLevels = 20;
// A premium pack stays on its lowest piece count for this many levels only: on two pieces no level can
// need a guess, and the pack is paid for.
inline constexpr int kPremiumWarmUp = 24;
inline constexpr int kPremiumGentleStart = 8;

struct PackPlan {
  int group = 0;
  int pack = 0;
  int minPieces = 0;
  int maxPieces = 0;

  bool Premium() const { return group == 1; }

  // Rises from the low to the high end in equal steps over the pack; a premium pack leaves its lowest
  // count after the warm-up and climbs in equal steps over the rest.
  int PiecesForLevel(int level) const {
    const int span = maxPieces - minPieces + 1;
    if (!Premium() || span == 1) return minPieces + level * span / kLevelsPerPack;
    if (level < kPremiumWarmUp) return minPieces;
    return minPieces + 1 + (level - kPremiumWarmUp) * (span - 1) / (kLevelsPerPack - kPremiumWarmUp);
  }
  // A premium level needs a branch point, a place where even the most constrained piece or cell can go
  // more than one way: every level from two thirds of the pack on, and two of every three before, so a
  // few boards with windows (which leave few pieces no room to go wrong) still come. A pack that starts
  // on two or three pieces needs them only after its warm-up; one of four or more after a short start.
  bool NeedsBranchPoint(int level) const {
    const int from = minPieces <= 3 ? kPremiumWarmUp : kPremiumGentleStart;
    return Premium() && level >= from && (level >= kLevelsPerPack * 2 / 3 || level % 3 != 0);
  }
  // Playable cells of a board of that many pieces. Premium pieces are larger, most of all when they are
  // few: their pictures need the cells to be read, and come in more shapes.
  std::pair<int, int> CellsForPieces(int pieces) const {
    if (!Premium()) return {pieces * 4, std::min(88, pieces * 6 + 1)};
    const int least = pieces <= 3 ? 7 : pieces == 4 ? 6 : 4;
    return {pieces * least, std::min(88, pieces * (least + (pieces <= 4 ? 3 : 2)) + 1)};
  }
};

const std::vector<PackPlan>& AllPacks();
const PackPlan* FindPack(int group, int pack);

}  // namespace pim::levelgen
