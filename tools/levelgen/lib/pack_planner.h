// The plan over the whole game: which candidate each level takes, so outlines stay unique, shape
// families stay apart and rare, difficulty rises, and colours spread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "colour_plan.h"
#include "generator.h"
#include "likeness.h"

namespace pim::levelgen {

class GamePlanner {
 public:
  explicit GamePlanner(uint64_t seed) : m_Seed(seed) {}

  // `targets` holds the difficulty each level of the pack aims at (see DifficultyTargets).
  void BeginPack(const PackPlan& plan, std::vector<double> targets);
  // Takes for the pack's next level the candidate that keeps every rule and sits nearest the level's
  // target difficulty, and paints it. An outline of an earlier pack is taken only when
  // `allowGameRepeat`; a candidate further from the target than `tolerance` (on the scale of
  // log(1 + difficulty)) is not taken. False, with `out` untouched, when no candidate qualifies.
  bool Place(const PackPlan& plan, int level, const std::vector<const Candidate*>& pool, bool allowGameRepeat,
             double tolerance, GeneratedLevel& out);

  PackReport& Report() { return m_Report; }

  // A rising difficulty for every level of a pack: the level's own candidates at a quantile that climbs
  // from 0.1 to 0.9 over the pack, made non-decreasing so a lucky early level cannot pull the curve about.
  static std::vector<double> DifficultyTargets(const std::vector<const CandidateSet*>& sets);

 private:
  bool Admissible(const Candidate& c, bool allowGameRepeat) const;

  uint64_t m_Seed;
  std::vector<double> m_Targets;
  double m_Drift = 0;  // recent levels' distance above their targets, fading by half a level
  std::set<std::string> m_GameOutlines;
  std::set<std::string> m_PackPictures;
  FamilyBook m_Families;
  std::vector<Silhouette> m_PackSilhouettes;  // the pack's levels so far, in order
  ColourPlanner m_Colours;
  PackReport m_Report;
};

}  // namespace pim::levelgen
