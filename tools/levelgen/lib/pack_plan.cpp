// The packs of the catalogue with the piece-count ranges their titles announce.
#include "pack_plan.h"

#include <utility>

#include "rules/pack_catalogue.h"

namespace pim::levelgen {

const std::vector<PackPlan>& AllPacks() {
  // Built on the first call and not changed afterwards, so the pointers FindPack returns into it
  // stay valid.
  static const std::vector<PackPlan> kPacks = [] {
    std::vector<PackPlan> packs;
    // Group 0 gets packs 0 to 13, group 1 packs 0 to 3; FindPack(1, 4) therefore returns null.
    for (const auto& [group, count] : {std::pair{0, 14}, std::pair{1, 4}})
      for (int pack = 0; pack < count; ++pack) {
        const auto [lo, hi] = PieceCountRange(group, pack);
        packs.push_back({group, pack, lo, hi});
      }
    return packs;
  }();
  return kPacks;
}

const PackPlan* FindPack(int group, int pack) {
  for (const PackPlan& plan : AllPacks())
    if (plan.group == group && plan.pack == pack) return &plan;
  return nullptr;
}

}  // namespace pim::levelgen
