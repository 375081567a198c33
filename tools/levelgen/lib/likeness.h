// How alike two outlines look once size, position and turning are taken away, and the shape families
// of a pack that follow from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "grid.h"

namespace pim::levelgen {

// An outline drawn into a square of kSilhouetteSide² samples, centred on its centroid and scaled to its
// area, once for every lattice symmetry.
inline constexpr int kSilhouetteSide = 48;
using SilhouetteBits = std::array<uint64_t, (kSilhouetteSide * kSilhouetteSide + 63) / 64>;
struct Silhouette {
  std::vector<SilhouetteBits> turns;  // empty for an empty board
};
Silhouette MakeSilhouette(const Grid& board);

// Overlap over union of the two drawings at the best symmetry: 1 for one shape at any size and turn.
double Likeness(const Silhouette& a, const Silhouette& b);

// Two outlines at least this alike are of one shape family.
inline constexpr double kFamilyLikeness = 0.75;
// A family shows up at most this often in a pack, and never in two levels fewer than kFamilySpacing apart.
inline constexpr int kMaxFamilySize = 8;
inline constexpr int kFamilySpacing = 5;

// Families of a pack, in level order: each level joins the family of the most alike earlier founder
// when that is at least kFamilyLikeness alike, and founds a family otherwise.
class FamilyBook {
 public:
  struct Join {
    int family = -1;       // -1: founds a new family
    double likeness = 0;   // to that family's founder
  };
  Join Match(const Silhouette& s) const;
  // Adds the level; returns its family.
  int Add(const Silhouette& s, int level);

  int FamilyCount() const { return static_cast<int>(m_Founders.size()); }
  int SizeOf(int family) const { return m_Sizes[static_cast<size_t>(family)]; }
  int FounderLevel(int family) const { return m_FounderLevels[static_cast<size_t>(family)]; }

 private:
  std::vector<Silhouette> m_Founders;
  std::vector<int> m_FounderLevels;
  std::vector<int> m_Sizes;
};

}  // namespace pim::levelgen
