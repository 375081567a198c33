// The plan over the whole game: which candidate each level takes, so outlines and puzzles stay unique,
// shape families stay apart and rare, difficulty rises in every pack and from pack to pack, and colours
// spread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "colour_plan.h"
#include "generator.h"
#include "likeness.h"
#include "outline.h"

namespace pim::levelgen {

class GamePlanner {
 public:
  explicit GamePlanner(uint64_t seed) : m_Seed(seed) {}

  // `targets` holds the difficulty each level of the pack aims at (see DifficultyTargets).
  void BeginPack(const PackPlan& plan, std::vector<double> targets);
  // Takes for the pack's next level the candidate that keeps every rule and sits nearest the level's
  // target difficulty, and paints it. A classic pack's last twenty levels take, each, at least their share
  // of the difficulty of the classic pack before's last twenty, and its first twenty aim at most at it. A
  // premium level that needs a branch point takes only a candidate with one, unless `branchOptional`. An
  // outline of an earlier pack is taken only when `allowGameRepeat`, and never with the same cut; a
  // candidate further from the target than `tolerance` (on the scale of log(1 + difficulty)) is not taken.
  // False, with `out` untouched, when no candidate qualifies.
  bool Place(const PackPlan& plan, int level, const std::vector<const Candidate*>& pool, bool allowGameRepeat,
             double tolerance, GeneratedLevel& out, bool branchOptional = false);

  PackReport& Report() { return m_Report; }

  // A rising difficulty for every level of a pack: the level's own candidates at a quantile that climbs
  // from `from` to `to` over the pack, made non-decreasing so a lucky early level cannot pull the curve
  // about.
  static std::vector<double> DifficultyTargets(const std::vector<const CandidateSet*>& sets, double from = 0.1,
                                               double to = 0.9);

 private:
  bool Admissible(const PackPlan& plan, int level, const Candidate& c, bool allowGameRepeat,
                  bool branchOptional) const;
  // The level's target, moved so the pack's first and last twenty keep to the pack before's last twenty.
  double TargetFor(int level) const;
  // The least difficulty the level may take so the last twenty end at least that hard; 0 elsewhere.
  int MinDifficulty(int level) const;
  double Taken(int from, int to) const;  // difficulty the pack's levels [from, to) took

  uint64_t m_Seed;
  PackPlan m_Plan;
  std::vector<double> m_Targets;
  std::vector<int> m_Taken;            // difficulty of each level of the pack so far
  double m_PreviousLastTwenty = -1;    // mean of the last classic pack's last twenty, -1 before the first
  double m_LastTwentyFloor = -1;       // for this pack, -1 when it has none
  double m_Drift = 0;  // recent levels' distance above their targets, fading by half a level
  // Outlines and puzzles as keys under every turn and mirror.
  std::set<std::string> m_GameOutlines;
  std::set<std::string> m_GamePuzzles;
  std::set<std::string> m_PackOutlines;
  FamilyBook m_Families;
  std::vector<Silhouette> m_PackSilhouettes;  // the pack's levels so far, in order
  int m_SpikyLevels = 0;
  ColourPlanner m_Colours;
  PackReport m_Report;
};

}  // namespace pim::levelgen
