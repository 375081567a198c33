// Level generation: silhouette, balanced cut into pieces, unique solution, compact storage order.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "grid.h"
#include "pack_plan.h"
#include "platform/flow/random.h"
#include "puzzle/level_file.h"
#include "puzzle/storage_order.h"

namespace pim::levelgen {

struct GeneratedLevel {
  int group = 0;
  int pack = 0;
  int level = 0;
  LevelInfo file;
  std::string family;
  int difficulty = 0;
};

// Splits the playable cells of `mask` into `pieces` connected, balanced, pairwise different regions.
bool Partition(const Grid& mask, int pieces, Rng& rng, Grid& out);

// Boundary edges over the square root of the cell count: low for round outlines, high for ragged ones.
double Raggedness(const Grid& mask);

class Generator {
 public:
  explicit Generator(uint64_t seed) : m_Seed(seed) {}

  // Candidates whose picture is in `taken` are passed over.
  GeneratedLevel MakeLevel(const PackPlan& plan, int level, int familyIndex, uint64_t salt = 0,
                           const std::set<std::string>* taken = nullptr) const;

  // Every level of the given packs; the result depends on the seed only, never on `threads`.
  std::vector<GeneratedLevel> MakePacks(const std::vector<PackPlan>& plans, int threads) const;

  // The silhouette family of every level of a pack, so consecutive boards look different.
  std::vector<int> FamilyPlan(const PackPlan& plan) const;

 private:
  uint64_t m_Seed;
};

}  // namespace pim::levelgen
