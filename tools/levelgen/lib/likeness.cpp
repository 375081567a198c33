// Silhouettes sampled from the turned outlines, compared by overlap; greedy families in level order.
#include "likeness.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "outline.h"

namespace pim::levelgen {

namespace {

constexpr double kH = 0.8660254037844386;
constexpr double kCellArea = kH / 2;
// Half the square's side in units of the root of the outline's area: a bar ten cells long still fits.
constexpr double kReach = 1.6;

// The cell of the unit-width grid that holds point (x, y), y growing downwards.
Cell CellAt(double x, double y) {
  const int r = static_cast<int>(std::floor(y / kH));
  const double fy = y / kH - r;  // 0 at the row's top, 1 at its bottom
  const int guess = static_cast<int>(std::floor(2 * x)) - 1;
  for (int c = guess; c <= guess + 1; ++c) {
    const double left = c * 0.5;
    const bool inside = IsUp(r, c) ? (x >= left + 0.5 - fy * 0.5 && x < left + 0.5 + fy * 0.5)
                                   : (x >= left + fy * 0.5 && x < left + 1 - fy * 0.5);
    if (inside) return {r, c};
  }
  return {r, guess + 2};
}

SilhouetteBits Draw(const std::vector<Cell>& cells) {
  int rows = 0, cols = 0;
  double sx = 0, sy = 0;
  for (const auto& [r, c] : cells) {
    rows = std::max(rows, r + 1);
    cols = std::max(cols, c + 1);
    sx += c * 0.5 + 0.5;
    sy += r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3);
  }
  Grid g(rows, cols);
  for (const auto& [r, c] : cells) g.Set(r, c, 1);
  const double n = static_cast<double>(cells.size()), cx = sx / n, cy = sy / n;
  const double half = kReach * std::sqrt(n * kCellArea);
  SilhouetteBits bits{};
  for (int j = 0; j < kSilhouetteSide; ++j)
    for (int i = 0; i < kSilhouetteSide; ++i) {
      const double x = cx + ((i + 0.5) / kSilhouetteSide * 2 - 1) * half;
      const double y = cy + ((j + 0.5) / kSilhouetteSide * 2 - 1) * half;
      const auto [r, c] = CellAt(x, y);
      if (g.At(r, c) != 0) {
        const int bit = j * kSilhouetteSide + i;
        bits[static_cast<size_t>(bit / 64)] |= uint64_t{1} << (bit % 64);
      }
    }
  return bits;
}

double Overlap(const SilhouetteBits& a, const SilhouetteBits& b) {
  int both = 0, either = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    both += std::popcount(a[k] & b[k]);
    either += std::popcount(a[k] | b[k]);
  }
  return either == 0 ? 0 : static_cast<double>(both) / either;
}

}  // namespace

Silhouette MakeSilhouette(const Grid& board) {
  Silhouette s;
  const std::vector<Cell> cells = OutlineCells(board);
  if (cells.empty()) return s;
  s.turns.reserve(kLatticeSymmetries);
  for (int k = 0; k < kLatticeSymmetries; ++k) s.turns.push_back(Draw(TransformCells(cells, k)));
  return s;
}

double Likeness(const Silhouette& a, const Silhouette& b) {
  if (a.turns.empty() || b.turns.empty()) return 0;
  // Both ways round, so sampling cannot make the measure lopsided.
  double best = 0;
  for (size_t k = 0; k < b.turns.size(); ++k)
    best = std::max({best, Overlap(a.turns[0], b.turns[k]), Overlap(b.turns[0], a.turns[k])});
  return best;
}

FamilyBook::Join FamilyBook::Match(const Silhouette& s) const {
  Join best;
  for (size_t f = 0; f < m_Founders.size(); ++f) {
    const double like = Likeness(s, m_Founders[f]);
    if (like >= kFamilyLikeness && like > best.likeness) best = {static_cast<int>(f), like};
  }
  return best;
}

int FamilyBook::Add(const Silhouette& s, int level) {
  const Join join = Match(s);
  if (join.family >= 0) {
    ++m_Sizes[static_cast<size_t>(join.family)];
    return join.family;
  }
  m_Founders.push_back(s);
  m_FounderLevels.push_back(level);
  m_Sizes.push_back(1);
  return static_cast<int>(m_Founders.size()) - 1;
}

}  // namespace pim::levelgen
