// Level generation: candidate boards per level (outline, balanced cut, unique solution, storage order),
// then a plan over the whole game that picks one per level and paints it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "grid.h"
#include "likeness.h"
#include "pack_plan.h"
#include "platform/base/random.h"
#include "rules/level_file.h"
#include "rules/storage_order.h"

namespace pim::levelgen {

// Candidates drawn for every level before the plan chooses among them.
inline constexpr int kCandidatesPerLevel = 24;

struct GeneratedLevel {
  int group = 0;
  int pack = 0;
  int level = 0;
  LevelInfo file;
  std::string shape;  // the outline maker that drew the board
  int family = -1;    // shape family within the pack, in order of first appearance
  int difficulty = 0;
};

// What the search met on the way, per pack.
struct PackReport {
  int group = 0;
  int pack = 0;
  int outlinesTried = 0;
  int straightened = 0;    // outlines whose one-cell dents were filled
  int raggedRefused = 0;   // outlines refused by the raggedness rule, after straightening
  int extraSearches = 0;   // rounds of further candidates, for levels whose first set broke a rule or missed
                           // the level's difficulty
  int gameRepeats = 0;     // levels that had to reuse an outline of an earlier pack
  int branchWaived = 0;    // premium levels that went without the branch point they should have
  int families = 0;
  std::map<std::string, int> shapes;  // levels by the outline maker that drew them
};

// One playable board for a level: pieces numbered 1 … n, colours come later.
struct Candidate {
  Grid regions;
  // Seeds the search for a storage order, made only for the candidate a level takes: most are passed over.
  uint64_t storageSeed = 0;
  int difficulty = 0;
  int64_t nodes = 0;
  std::string shape;
  std::string outline;  // OutlineKey, under every turn and mirror
  std::string puzzle;   // PuzzleKey
  bool spiky = false;   // the outline has a spike
  Silhouette silhouette;
};

struct CandidateSet {
  std::vector<Candidate> candidates;  // distinct outlines, easiest first
  int tried = 0;
  int straightened = 0;
  int ragged = 0;
};

// Splits the playable cells of `mask` into `pieces` connected, balanced, pairwise different regions,
// numbered 1 … pieces.
// `pieceCells`, when given, receives each piece's cells in the order the game's cutting finds them.
bool Partition(const Grid& mask, int pieces, Rng& rng, Grid& out, std::vector<std::vector<Cell>>* pieceCells = nullptr);

class Generator {
 public:
  explicit Generator(uint64_t seed) : m_Seed(seed) {}

  // Up to `count` candidates for one level; `salt` > 0 draws a further, different set.
  CandidateSet MakeCandidates(const PackPlan& plan, int level, uint64_t salt = 0,
                             int count = kCandidatesPerLevel) const;

  // The first `levels` levels of each of the given packs; the result depends on the seed, the packs and
  // `levels` only, never on `threads`.
  std::vector<GeneratedLevel> MakePacks(const std::vector<PackPlan>& plans, int threads,
                                        std::vector<PackReport>* reports = nullptr,
                                        int levels = kLevelsPerPack) const;

 private:
  uint64_t m_Seed;
};

}  // namespace pim::levelgen
