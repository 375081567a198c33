// Which packs exist and how many pieces their levels have.
#pragma once

#include <vector>

namespace pim::levelgen {

inline constexpr int kLevelsPerPack = 80;

struct PackPlan {
  int group = 0;
  int pack = 0;
  int minPieces = 0;
  int maxPieces = 0;

  // Rises from the low to the high end in equal steps over the pack.
  int PiecesForLevel(int level) const {
    const int span = maxPieces - minPieces + 1;
    return minPieces + level * span / kLevelsPerPack;
  }
};

const std::vector<PackPlan>& AllPacks();
const PackPlan* FindPack(int group, int pack);

}  // namespace pim::levelgen
