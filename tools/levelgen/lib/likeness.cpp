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

// Each triangle filled into the samples whose centres it holds (edge functions, so a sample on a shared
// edge lands in at least one of the two).
SilhouetteBits Draw(const std::vector<Cell>& cells) {
  double sx = 0, sy = 0;
  for (const auto& [r, c] : cells) {
    sx += c * 0.5 + 0.5;
    sy += r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3);
  }
  const double n = static_cast<double>(cells.size()), cx = sx / n, cy = sy / n;
  const double half = kReach * std::sqrt(n * kCellArea);
  // World point to sample space, where sample (i, j) sits at (i, j).
  const double k = kSilhouetteSide / (2 * half);
  auto toX = [&](double x) { return (x - cx + half) * k - 0.5; };
  auto toY = [&](double y) { return (y - cy + half) * k - 0.5; };
  SilhouetteBits bits{};
  for (const auto& [r, c] : cells) {
    const double left = c * 0.5, top = r * kH, bottom = top + kH;
    double px[3], py[3];
    if (IsUp(r, c)) {
      px[0] = toX(left + 0.5), py[0] = toY(top), px[1] = toX(left + 1), py[1] = toY(bottom), px[2] = toX(left), py[2] = toY(bottom);
    } else {
      px[0] = toX(left), py[0] = toY(top), px[1] = toX(left + 1), py[1] = toY(top), px[2] = toX(left + 0.5), py[2] = toY(bottom);
    }
    const int i0 = std::max(0, static_cast<int>(std::ceil(std::min({px[0], px[1], px[2]}))));
    const int i1 = std::min(kSilhouetteSide - 1, static_cast<int>(std::floor(std::max({px[0], px[1], px[2]}))));
    const int j0 = std::max(0, static_cast<int>(std::ceil(std::min({py[0], py[1], py[2]}))));
    const int j1 = std::min(kSilhouetteSide - 1, static_cast<int>(std::floor(std::max({py[0], py[1], py[2]}))));
    const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
    const double sign = area > 0 ? 1 : -1;
    auto edge = [&](int a, int b, double x, double y) {
      return sign * ((px[b] - px[a]) * (y - py[a]) - (py[b] - py[a]) * (x - px[a]));
    };
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        if (edge(0, 1, i, j) >= 0 && edge(1, 2, i, j) >= 0 && edge(2, 0, i, j) >= 0) {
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
