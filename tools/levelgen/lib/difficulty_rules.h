// How hard the packs are, from the levels' branch points: each pack rises, each classic pack ends at
// least as hard as the one before and starts no harder than that one ended, and a premium pack needs
// thought in at least half its levels.
#pragma once

#include <string>
#include <vector>

#include "rules/level_checker.h"

namespace pim::levelgen {

// Levels of a premium pack that must have a branch point, of its 80.
inline constexpr int kMinPremiumBranchingLevels = 40;

struct PackDifficulty {
  int group = 0, pack = 0;
  int levels = 0;
  double firstTwenty = 0, lastTwenty = 0;  // mean branch points
  int branching = 0;                       // levels with a branch point
  double rise = 0;                         // rank correlation of difficulty with the level number
};

// One entry per pack that has levels, in catalogue order.
std::vector<PackDifficulty> MeasureDifficulty(const std::vector<LevelSummary>& levels);
// One line per rule broken, "G-P: ...", on packs with all their levels.
std::vector<std::string> DifficultyFaults(const std::vector<PackDifficulty>& packs);

}  // namespace pim::levelgen
