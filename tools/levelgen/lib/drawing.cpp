// Point-in-shape tests by crossing count and distance; rasterising by centroid.
#include "drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pim::levelgen {

namespace {

constexpr double kH = kRowHeight;
constexpr double kFullArea = 70;  // cells at scale 1

// Even-odd rule: a ray from the point towards larger x flips `in` at each edge it crosses, so an
// odd count means inside. Winding direction does not matter, and j starts at the last corner to
// include the closing edge.
bool InPoly(const Poly& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    // Testing each end with the same strict > counts a corner shared by two edges consistently and
    // skips level edges, which also keeps b.y - a.y from being zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InRound(const Round& d, double x, double y) { return (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r; }

// Draws on a fixed grid of 24 rows by 48 columns with the origin near its middle; whatever reaches
// past the grid is lost. `nudge` indexes kNudges and must be 0 to 2.
Grid RasteriseNudged(const Drawing& d, int nudge) {
  constexpr int kRows = 24, kCols = 48;
  static const std::array<Pt, 3> kNudges = {Pt{0, 0}, Pt{0.5, kH / 3}, Pt{0.25, kH / 2}};
  const double x0 = 12.5 + kNudges[static_cast<size_t>(nudge)].x, y0 = 12 * kH + kNudges[static_cast<size_t>(nudge)].y;
  // Only the rows and columns the added parts reach are looked at.
  double x1 = -1e9, y1 = -1e9, xMin = 1e9, yMin = 1e9;
  for (const Poly& p : d.polys)
    for (const Pt& q : p) xMin = std::min(xMin, q.x), yMin = std::min(yMin, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  for (const Round& o : d.rounds)
    xMin = std::min(xMin, o.x - o.r), yMin = std::min(yMin, o.y - o.r), x1 = std::max(x1, o.x + o.r), y1 = std::max(y1, o.y + o.r);
  // One row or two columns of margin absorb rounding, and the clamps keep the loops on the grid.
  // With no added parts the bounds stay inverted, the loops never run and the grid stays empty.
  const int r0 = std::max(0, static_cast<int>(std::floor((yMin + y0) / kH)) - 1);
  const int r1 = std::min(kRows - 1, static_cast<int>(std::ceil((y1 + y0) / kH)) + 1);
  const int c0 = std::max(0, static_cast<int>(std::floor((xMin + x0) * 2)) - 2);
  const int c1 = std::min(kCols - 1, static_cast<int>(std::ceil((x1 + x0) * 2)) + 2);
  Grid g(kRows, kCols);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      // Columns advance by half a cell width because neighbouring triangles overlap, hence the
      // factor of 2 in the column bounds above.
      const double cx = c * 0.5 + 0.5 - x0;
      // With y growing downwards, a triangle pointing up has its centroid two thirds of the way
      // down its row, one pointing down a third.
      const double cy = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3) - y0;
      if (d.Inside(cx, cy)) g.Set(r, c, 1);
    }
  return TrimKeepingOrientation(g);
}

}  // namespace

void Drawing::Scale(double k) {
  for (auto* list : {&polys, &cutPolys})
    for (Poly& p : *list)
      for (Pt& q : p) q = {q.x * k, q.y * k};
  for (auto* list : {&rounds, &cutRounds})
    for (Round& d : *list) d = {d.x * k, d.y * k, d.r * k};
}

// As y grows downwards, a positive angle turns clockwise on screen. Discs only need their centres
// moved.
void Drawing::Turn(double angle) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  auto turn = [&](double& x, double& y) {
    // Kept aside because the new y still needs the old x.
    const double tx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = tx;
  };
  for (auto* list : {&polys, &cutPolys})
    for (Poly& p : *list)
      for (Pt& q : p) turn(q.x, q.y);
  for (auto* list : {&rounds, &cutRounds})
    for (Round& d : *list) turn(d.x, d.y);
}

// Cuts win over every added part, whatever order the parts were put in.
bool Drawing::Inside(double x, double y) const {
  const bool in = std::any_of(polys.begin(), polys.end(), [&](const Poly& p) { return InPoly(p, x, y); }) ||
                  std::any_of(rounds.begin(), rounds.end(), [&](const Round& d) { return InRound(d, x, y); });
  if (!in) return false;
  return std::none_of(cutPolys.begin(), cutPolys.end(), [&](const Poly& p) { return InPoly(p, x, y); }) &&
         std::none_of(cutRounds.begin(), cutRounds.end(), [&](const Round& d) { return InRound(d, x, y); });
}

Grid Rasterise(const Drawing& d, Rng& rng) { return RasteriseNudged(d, static_cast<int>(rng.Below(3))); }

Grid DrawToSize(Drawing d, Rng& rng, double scale) {
  // Scale 0.5 asks for 35 cells, give or take about 5; the clamp holds the target between 7 and
  // 77.
  const double target = kFullArea * std::clamp(scale + (rng.Unit() - 0.5) * 0.15, 0.1, 1.1);
  // Both passes share one nudge, so the count from the first applies to the grid position of the
  // second.
  const int nudge = static_cast<int>(rng.Below(3));
  const Grid first = RasteriseNudged(d, nudge);
  const auto cells = std::count_if(first.cells.begin(), first.cells.end(), [](int v) { return v != 0; });
  // Nothing was hit, so there is no count to divide by.
  if (cells == 0) return first;
  // Area grows with the square of the factor: 140 cells counted against a target of 35 gives
  // sqrt(0.25), half the size.
  d.Scale(std::sqrt(target / static_cast<double>(cells)));
  return RasteriseNudged(d, nudge);
}

Poly Flip(Poly p) {
  for (Pt& q : p) q.y = -q.y;
  return p;
}

Poly Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
Poly UpTri(double x, double y, double L) { return {{x, y}, {x + L / 2, y + L * kH}, {x - L / 2, y + L * kH}}; }
Poly DownTri(double x, double y, double L) { return {{x - L / 2, y}, {x + L / 2, y}, {x, y + L * kH}}; }

// `cuts` needs one entry per corner, and zero or less leaves that corner as it is. The two cuts on
// an edge should not add up to more than its length, or the new points pass each other.
Poly CutCorners(const Poly& p, const std::vector<double>& cuts) {
  Poly out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt& v = p[i];
    // Adding the size first keeps the unsigned index from wrapping below zero at the first corner.
    const Pt& prev = p[(i + p.size() - 1) % p.size()];
    const Pt& next = p[(i + 1) % p.size()];
    const double t = cuts[i];
    if (t <= 0) {
      out.push_back(v);
      continue;
    }
    const double lp = std::hypot(prev.x - v.x, prev.y - v.y), ln = std::hypot(next.x - v.x, next.y - v.y);
    // The point towards the previous corner goes first to keep the outline in order: a cut of 1 at
    // (0, 0) between (0, 4) and (4, 0) yields (0, 1), then (1, 0).
    out.push_back({v.x + (prev.x - v.x) * t / lp, v.y + (prev.y - v.y) * t / lp});
    out.push_back({v.x + (next.x - v.x) * t / ln, v.y + (next.y - v.y) * t / ln});
  }
  return out;
}

// `lo` may exceed `hi`, which makes the value fall as t rises: from 2 to 1 at t = 0.5 gives 1.5.
double Lerp(double lo, double hi, double t) { return lo + (hi - lo) * std::clamp(t, 0.0, 1.0); }
double Jitter(Rng& rng, double scale) { return scale + (rng.Unit() - 0.5) * 0.3; }

}  // namespace pim::levelgen
