// Piece-count ranges as the pack titles announce them.
#include "pack_plan.h"

namespace pim::levelgen {

const std::vector<PackPlan>& AllPacks() {
  static const std::vector<PackPlan> kPacks = {
      {0, 0, 3, 5},  {0, 1, 5, 5},  {0, 2, 5, 6},   {0, 3, 6, 6},   {0, 4, 6, 7},   {0, 5, 7, 7},
      {0, 6, 7, 8},  {0, 7, 8, 8},  {0, 8, 8, 9},   {0, 9, 9, 9},   {0, 10, 9, 10}, {0, 11, 10, 10},
      {0, 12, 10, 11}, {0, 13, 11, 11}, {1, 0, 2, 3}, {1, 1, 3, 4},   {1, 2, 4, 6},   {1, 3, 6, 7}};
  return kPacks;
}

const PackPlan* FindPack(int group, int pack) {
  for (const PackPlan& plan : AllPacks())
    if (plan.group == group && plan.pack == pack) return &plan;
  return nullptr;
}

}  // namespace pim::levelgen
