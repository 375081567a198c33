// Outlines built from polygons and discs, rasterised by triangle centroid onto the grid.
#include "silhouette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lattice_shapes.h"

namespace pim::levelgen {

namespace {

// Draws board masks as pictures. A maker turns a scale from 0 to 1 and random draws into polygons
// and discs in cell widths around an origin, and Rasterise samples them at triangle centroids and
// trims the result; Blob instead grows cells straight on a grid. SilhouetteFamilies pairs names
// with makers for a group and pack, while FitsPlayArea and IsConnected test a finished mask. The
// makers share one Rng, so adding, dropping or reordering a draw changes the shapes that a seed
// gives from there on.
constexpr double kH = 0.8660254037844386;  // row height for a cell width of 1

struct Pt {
  double x, y;
};
using Poly = std::vector<Pt>;
struct Disc {
  double x, y, r;
};

// Union of the added parts minus the cut parts; y grows downwards, one unit is one cell width.
struct Outline {
  std::vector<Poly> polys;
  std::vector<Disc> discs;
  // Cuts are held apart from the added parts, so the order in which a maker pushes parts has no
  // effect.
  std::vector<Poly> cutPolys;
  std::vector<Disc> cutDiscs;
};

// Even-odd rule: a ray towards greater x flips the answer at each edge it crosses, so winding
// direction is irrelevant.
bool InPoly(const Poly& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    // Comparing both ends with the same strict test counts a corner on the ray once and skips
    // level edges, so the division never meets a zero height.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InDisc(const Disc& d, double x, double y) { return (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r; }

bool Inside(const Outline& o, double x, double y) {
  // Parts are tested one at a time, so overlapping polygons add up; joined into one even-odd
  // polygon, their overlap would turn into a hole.
  bool in = std::any_of(o.polys.begin(), o.polys.end(), [&](const Poly& p) { return InPoly(p, x, y); }) ||
            std::any_of(o.discs.begin(), o.discs.end(), [&](const Disc& d) { return InDisc(d, x, y); });
  if (!in) return false;
  return std::none_of(o.cutPolys.begin(), o.cutPolys.end(), [&](const Poly& p) { return InPoly(p, x, y); }) &&
         std::none_of(o.cutDiscs.begin(), o.cutDiscs.end(), [&](const Disc& d) { return InDisc(d, x, y); });
}

// Origin on a lattice vertex, optionally nudged so the outline meets the grid differently.
Grid Rasterise(const Outline& o, Rng& rng) {
  // The working area reaches roughly 12 cell widths sideways and 10 up and down from the origin;
  // whatever an outline has beyond that is lost without notice.
  constexpr int kRows = 24, kCols = 48;
  static const std::array<Pt, 3> kNudges = {Pt{0, 0}, Pt{0.5, kH / 3}, Pt{0.25, kH / 2}};
  const Pt nudge = kNudges[rng.Below(3)];
  const double x0 = 12.5 + nudge.x, y0 = 12 * kH + nudge.y;
  Grid g(kRows, kCols);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      // A cell is one width wide but columns step by half, so column 24 has its centroid at 24 ×
      // 0.5 + 0.5 − 12.5 = 0 when there is no nudge.
      const double cx = c * 0.5 + 0.5 - x0;
      // A centroid lies a third of the height from the flat side: two thirds down from the top of
      // an up triangle, one third down in a down triangle.
      const double cy = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3) - y0;
      if (Inside(o, cx, cy)) g.Set(r, c, 1);
    }
  return TrimKeepingOrientation(g);
}

// Mirrors top to bottom about y = 0, not about the shape's own middle, so parts flipped one by one
// stay joined.
Poly Flip(Poly p) {
  for (Pt& q : p) q.y = -q.y;
  return p;
}
Poly Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
// Up-pointing lattice triangle of side L with its apex at (x, y).
Poly UpTri(double x, double y, double L) { return {{x, y}, {x + L / 2, y + L * kH}, {x - L / 2, y + L * kH}}; }
// Here (x, y) is the middle of the flat top edge, not the apex as in UpTri.
Poly DownTri(double x, double y, double L) { return {{x - L / 2, y}, {x + L / 2, y}, {x, y + L * kH}}; }

// Each corner cut back by its own length along both edges.
Poly CutCorners(const Poly& p, const std::vector<double>& cuts) {
  Poly out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt& v = p[i];
    const Pt& prev = p[(i + p.size() - 1) % p.size()];
    const Pt& next = p[(i + 1) % p.size()];
    // `cuts` needs one entry per corner, and the two cuts on an edge may not add up to more than
    // its length, or the new points pass each other. Side 6 with cuts of 2 leaves 2 on each edge:
    // a regular hexagon.
    const double t = cuts[i];
    if (t <= 0) {
      out.push_back(v);
      continue;
    }
    const double lp = std::hypot(prev.x - v.x, prev.y - v.y), ln = std::hypot(next.x - v.x, next.y - v.y);
    out.push_back({v.x + (prev.x - v.x) * t / lp, v.y + (prev.y - v.y) * t / lp});
    out.push_back({v.x + (next.x - v.x) * t / ln, v.y + (next.y - v.y) * t / ln});
  }
  return out;
}

// Clamping t absorbs what Jitter adds beyond the ends: Lerp(3, 7, 1.1) is 7.
double Lerp(double lo, double hi, double t) { return lo + (hi - lo) * std::clamp(t, 0.0, 1.0); }
// Shifts the scale by up to 0.15 either way, so 0.5 becomes 0.35 to 0.65. Two calls draw
// separately, which lets the proportions of a shape vary as well as its size.
double Jitter(Rng& rng, double scale) { return scale + (rng.Unit() - 0.5) * 0.3; }

Grid CutTriangle(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 7, Jitter(rng, scale)))), 3, 7);
  std::vector<double> cuts(3);
  const int style = rng.Range(0, 4);  // triangle, trapezoid, hexagon, free
  // The right side of an assignment is evaluated first since C++17, so the cut length is drawn
  // before the corner; splitting this line must keep that order.
  if (style == 1) cuts[rng.Below(3)] = rng.Range(1, L / 2 + 1);
  if (style == 2) cuts = {double(L / 3), double(L / 3), double(L / 3)};
  // The upper bound is exclusive, so a cut is at most (L - 1) / 2 and two of them leave at least 1
  // of the edge: with L = 7, 7 − 3 − 3 = 1.
  if (style == 3)
    for (double& t : cuts) t = rng.Range(0, (L - 1) / 2 + 1);
  Poly p = CutCorners(UpTri(0, 0, L), cuts);
  Outline o;
  o.polys.push_back(rng.Chance(50) ? Flip(p) : p);
  return Rasterise(o, rng);
}

Grid Hexagon(Rng& rng, double scale) {
  // Whole sides put the corners on lattice vertices when there is no nudge, giving 6 × R × R
  // cells: 24 or 54.
  const double R = scale < 0.45 ? 2 : 3;
  Poly p;
  for (int k = 0; k < 6; ++k) p.push_back({R * std::cos(k * M_PI / 3), R * std::sin(k * M_PI / 3)});
  Outline o;
  o.polys.push_back(p);
  // Around a lattice vertex the six nearest centroids lie 0.577 away and the next 1.155, so both
  // radii remove the same six triangles unless the outline is nudged.
  if (R == 3 && rng.Chance(40)) o.cutDiscs.push_back({0, 0, rng.Chance(50) ? 0.6 : 1.0});
  return Rasterise(o, rng);
}

Grid Parallelogram(Rng& rng, double scale) {
  const int b = std::clamp(static_cast<int>(std::lround(Lerp(2, 6, Jitter(rng, scale)))), 2, 7);
  const int a = std::clamp(static_cast<int>(std::lround(Lerp(2, 5, Jitter(rng, scale)))), 2, 6);
  // Half a cell of shift per row makes the sides follow lattice lines; without a nudge the shape
  // has 2 × a × b cells.
  const double dx = rng.Chance(50) ? 0.5 : -0.5;
  Outline o;
  o.polys.push_back({{0, 0}, {double(a), 0}, {a + b * dx, b * kH}, {b * dx, b * kH}});
  return Rasterise(o, rng);
}

Grid Star(Rng& rng, double scale) {
  Outline o;
  if (scale < 0.35) {
    // Two triangles of side 3 overlap in a hexagon of side 1, so without a nudge the star has 9 +
    // 9 − 6 = 12 cells.
    o.polys.push_back(UpTri(0, -2 * kH, 3));
    o.polys.push_back(DownTri(0, -kH, 3));
  } else {
    // Five points, drawn large enough for its arms to stay joined.
    const double R = Lerp(3.0, 3.7, scale), r = R * 0.5;
    Poly p;
    for (int k = 0; k < 10; ++k) {
      // Starts at −90°, which is up because y grows downwards, then steps by 36°: tips on even k,
      // inner corners on odd k.
      const double a = -M_PI / 2 + k * M_PI / 5, rad = k % 2 == 0 ? R : r;
      p.push_back({rad * std::cos(a), rad * std::sin(a) * 0.93});
    }
    o.polys.push_back(p);
  }
  return Rasterise(o, rng);
}

Grid Heart(Rng& rng, double scale) {
  const double r = Lerp(0.9, 1.6, Jitter(rng, scale));
  Outline o;
  o.discs.push_back({-r * 0.95, 0, r});
  o.discs.push_back({r * 0.95, 0, r});
  // The top corners meet the rims of the discs: at height 0.3 r a disc reaches 0.95 r + 0.954 r,
  // about 1.9 r.
  o.polys.push_back({{-r * 1.9, r * 0.3}, {r * 1.9, r * 0.3}, {0, r * 2.4}});
  return Rasterise(o, rng);
}

Grid Arrow(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 5, Jitter(rng, scale)))), 3, 5);
  const double shaft = Lerp(1.5, 3.2, Jitter(rng, scale)), half = Lerp(0.5, 0.9, rng.Unit());
  Outline o;
  o.polys.push_back(UpTri(0, 0, L));
  // The shaft starts 0.1 inside the head so that no gap opens at the joint. It is under 0.9 to
  // either side while the head has at least 1.5, so the head keeps its barbs.
  o.polys.push_back(Rect(-half, L * kH - 0.1, half, L * kH + shaft * kH));
  if (rng.Chance(50)) {
    for (Poly& p : o.polys) p = Flip(p);
  }
  return Rasterise(o, rng);
}

Grid SideArrow(Rng& rng, double scale) {
  const double H = Lerp(1.3, 2.2, Jitter(rng, scale)), len = Lerp(2.0, 3.8, Jitter(rng, scale));
  const double half = H * 0.45, dir = rng.Chance(50) ? 1 : -1;
  Outline o;
  o.polys.push_back({{0, -H * kH * 1.3}, {dir * H * 1.6, 0}, {0, H * kH * 1.3}});
  // The shaft runs from 0.1 inside the head to `len` behind it; min and max keep the left edge
  // first for both directions.
  o.polys.push_back(Rect(std::min(0.1 * dir, -len * dir), -half, std::max(0.1 * dir, -len * dir), half));
  return Rasterise(o, rng);
}

Grid Boat(Rng& rng, double scale) {
  const double W = Lerp(4, 6.5, Jitter(rng, scale));
  const int D = rng.Chance(60) ? 2 : 1, S = std::clamp(static_cast<int>(std::lround(Lerp(2, 4, scale))), 2, 4);
  Outline o;
  o.polys.push_back({{-W / 2, 0}, {W / 2, 0}, {W / 2 - D * 0.5, D * kH}, {-W / 2 + D * 0.5, D * kH}});
  o.polys.push_back(UpTri(rng.Chance(50) ? 0.0 : -0.5, -S * kH, S));
  // Starting S − 1 rows up puts the base of this smaller sail on the deck at y = 0, level with the
  // first.
  if (W > 5 && rng.Chance(50)) o.polys.push_back(UpTri(1.5, -(S - 1) * kH, S - 1));
  return Rasterise(o, rng);
}

Grid House(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 6, Jitter(rng, scale)))), 3, 6);
  const double body = Lerp(1.2, 3.2, Jitter(rng, scale)), inset = rng.Chance(50) ? 0.4 : 0.9;
  Outline o;
  o.polys.push_back(UpTri(0, 0, L));
  o.polys.push_back(Rect(-L / 2.0 + inset, L * kH - 0.1, L / 2.0 - inset, L * kH + body * kH));
  if (rng.Chance(40)) o.polys.push_back(Rect(L / 4.0, 0.6 * kH, L / 4.0 + 0.7, L * 0.5 * kH));
  // The door is measured up from the foot of the walls. From L = 5 they are at least 5 − 2 × 0.9 =
  // 3.2 wide, which leaves 1.1 or more on either side.
  if (L >= 5 && rng.Chance(40)) o.cutPolys.push_back(Rect(-0.5, L * kH + body * kH - 1.3, 0.5, L * kH + body * kH));
  return Rasterise(o, rng);
}

// Block letters, 4 × 5 pixels each, drawn as rectangles.
Grid Letter(Rng& rng, double scale) {
  static const std::array<const char*, 15> kGlyphs = {
      "X..XX..XXXXXX..XX..X", "XXXX.XX..XX..XX..XX.", "X..XX..XX..XX..XXXXX",
      ".XXXX...X...X....XXX", "XXXXX...XXX.X...XXXX", "X..XX..X.XX..XX..X.X", "XXXXX..XX..XX..XXXXX",
      "X..XX..XXXXXX..XX..X", "XXXX...XXXXX...XXXXX", "X..XX..X.XX..XX..X.X", ".XX.X..XXXXXX..XX..X",
      "XXX.X..XXXX.X..XXXX.", "XXX.X..XX..XX..XXXX.", "X..XXX.XX.XXX..XX..X", "X..XX..XX..X.XX..XX."};
  // Returns before any draw, so `rng` is left as it was; callers must expect an empty grid.
  if (scale < 0.4) return Grid{};  // too few cells to read as a letter
  const char* glyph = kGlyphs[rng.Below(static_cast<uint32_t>(kGlyphs.size()))];
  const double pw = Lerp(1.2, 1.6, Jitter(rng, scale)), ph = Lerp(1.05, 1.35, Jitter(rng, scale)) * kH;
  Outline o;
  // Pixels are widened by 0.02 on each side so that neighbours overlap and leave no seam for a
  // centroid to fall into.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x)
      if (glyph[y * 4 + x] == 'X') o.polys.push_back(Rect(x * pw - 0.02, y * ph - 0.02, (x + 1) * pw + 0.02, (y + 1) * ph + 0.02));
  return Rasterise(o, rng);
}

// From here on the plain name Disc means this function, which hides the struct; the makers below
// fill `discs` from brace lists and never name the type.
Grid Disc(Rng& rng, double scale) {
  const double a = Lerp(1.4, 3.4, Jitter(rng, scale)), b = std::min(3.0, a * Lerp(0.55, 1.0, rng.Unit()));
  Poly p;
  for (int k = 0; k < 48; ++k) p.push_back({a * std::cos(k * M_PI / 24), b * std::sin(k * M_PI / 24)});
  Outline o;
  o.polys.push_back(p);
  // With a above 2.6, b is at least 0.55 × 2.6 = 1.43, so a ring of about 0.7 or more remains
  // around the hole.
  if (a > 2.6 && rng.Chance(40)) o.cutDiscs.push_back({0, 0, 0.7});
  return Rasterise(o, rng);
}

Grid Cross(Rng& rng, double scale) {
  const double arm = Lerp(1.6, 3.2, Jitter(rng, scale)), w = Lerp(0.7, 1.1, rng.Unit());
  Outline o;
  o.polys.push_back(Rect(-arm, -w, arm, w));
  o.polys.push_back(Rect(-w * 0.9, -arm * kH * 1.05, w * 0.9, arm * kH * 1.05));
  return Rasterise(o, rng);
}

// Random growth on one half, mirrored about a column axis that keeps every triangle's orientation.
Grid Blob(Rng& rng, double scale) {
  // Counts cells of the grown half, the two seeds included, so the mirrored mask ends up with
  // nearly twice as many.
  const int target = static_cast<int>(Lerp(8, 44, Jitter(rng, scale)));
  constexpr int kRows = 9, kCols = 28, kAxis = 14;
  Grid g(kRows, kCols);
  g.Set(4, kAxis, 1);
  g.Set(4, kAxis - 1, 1);
  int count = 2;
  // Most tries can miss, so the guard bounds the loop; a blob that runs out of tries stays below
  // its target.
  for (int guard = 0; count < target && guard < 4000; ++guard) {
    const int r = rng.Range(0, kRows), c = rng.Range(kAxis - 7, kAxis + 1);
    if (g.At(r, c) != 0) continue;
    int touching = 0;
    for (const auto& [nr, nc] : EdgeNeighbours(r, c)) touching += g.At(nr, nc) == 1;
    // A cell must touch the growth, which keeps it in one piece. Those touching at a single edge
    // are refused 55% of the time, favouring compact shapes over thin arms.
    if (touching == 0 || (touching == 1 && rng.Chance(55))) continue;
    g.Set(r, c, 1);
    ++count;
  }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c <= kAxis; ++c)
      if (g.At(r, c) == 1) g.Set(r, 2 * kAxis - c, 1);
  // The mirror 28 − c keeps the parity of the column and so the direction of the triangle; growth
  // stays in columns 7 to 14, so copies land in 14 to 21, within the grid.
  return TrimKeepingOrientation(g);
}

Grid Gem(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(2, 5, Jitter(rng, scale)))), 2, 5);
  // At most half of L, so the flat top keeps a width of L − top, never below 1.
  const int top = rng.Chance(50) ? 1 : std::max(1, L / 2);
  Outline o;
  o.polys.push_back({{-L / 2.0 + top * 0.5, -top * kH}, {L / 2.0 - top * 0.5, -top * kH}, {L / 2.0, 0}, {-L / 2.0, 0}});
  o.polys.push_back(DownTri(0, 0, L));
  return Rasterise(o, rng);
}

Grid Tree(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 5, Jitter(rng, scale)))), 3, 5);
  Outline o;
  o.polys.push_back(UpTri(0, 0, L - 1));
  o.polys.push_back(UpTri(0, kH, L));
  if (L >= 4) o.polys.push_back(UpTri(0, 2 * kH, L + 1));
  // Row line where the lowest tier ends: L = 4 has tiers ending at rows 3, 5 and 7, L = 3 at rows
  // 2 and 4.
  const double bottom = (L >= 4 ? L + 3 : L + 1) * kH;
  o.polys.push_back(Rect(-0.45, bottom - 0.2, 0.45, bottom + 1.3 * kH));
  return Rasterise(o, rng);
}

Grid Fish(Rng& rng, double scale) {
  const double a = Lerp(1.8, 2.6, Jitter(rng, scale)), b = a * 0.62;
  Poly body;
  for (int k = 0; k < 40; ++k) body.push_back({a * std::cos(k * M_PI / 20), b * std::sin(k * M_PI / 20)});
  Outline o;
  o.polys.push_back(body);
  // The tip of the tail sits at 0.8 a, inside the body that ends at a, so the two overlap.
  o.polys.push_back({{-a * 0.8, 0}, {-a * 1.6, -b * 1.0}, {-a * 1.6, b * 1.0}});
  return Rasterise(o, rng);
}

Grid Mushroom(Rng& rng, double scale) {
  const double r = Lerp(2.0, 3.2, Jitter(rng, scale));
  Outline o;
  o.discs.push_back({0, 0, r});
  o.cutPolys.push_back(Rect(-r - 1, 0.05, r + 1, r + 1));
  o.polys.push_back(Rect(-r * 0.3, -0.2, r * 0.3, 2.2 * kH));
  return Rasterise(o, rng);
}

Grid Flower(Rng& rng, double scale) {
  const double r = Lerp(0.8, 1.05, Jitter(rng, scale)), d = r * 1.15;
  Outline o;
  // Petal centres lie at most 1.15 r out, less than two radii, so petals overlap the middle disc.
  for (int k = 0; k < 6; ++k) o.discs.push_back({d * std::cos(k * M_PI / 3), d * std::sin(k * M_PI / 3) * 0.9, r});
  o.discs.push_back({0, 0, r});
  return Rasterise(o, rng);
}

Grid Moon(Rng& rng, double scale) {
  const double r = Lerp(2.2, 3.2, Jitter(rng, scale));
  Outline o;
  o.discs.push_back({0, 0, r});
  // The offset sets the thickness: at 0.55 r the crescent is about 0.75 r thick on the left, at
  // 0.8 r about r.
  o.cutDiscs.push_back({r * Lerp(0.55, 0.8, rng.Unit()), -r * 0.15, r * 0.8});
  return Rasterise(o, rng);
}

Grid Castle(Rng& rng, double scale) {
  const double w = Lerp(2.2, 3.2, Jitter(rng, scale)), h = Lerp(2.2, 3.6, Jitter(rng, scale)) * kH;
  Outline o;
  o.polys.push_back(Rect(-w, 0, w, h));
  const int teeth = w > 2.7 ? 4 : 3;
  // Teeth and gaps share one width, with a tooth at both ends: four teeth and three gaps make
  // seven steps, 6 / 7 each for w = 3.
  const double step = 2 * w / (2 * teeth - 1);
  for (int k = 0; k < teeth; ++k) o.polys.push_back(Rect(-w + 2 * k * step, -1.1 * kH, -w + (2 * k + 1) * step, 0.1));
  // Centred on the foot of the wall, so only the upper half of the disc cuts: an arched gate.
  if (rng.Chance(50)) o.cutDiscs.push_back({0, h, 0.9});
  return Rasterise(o, rng);
}

Grid Rocket(Rng& rng, double scale) {
  const double w = Lerp(0.9, 1.3, Jitter(rng, scale)), body = Lerp(2.0, 3.4, Jitter(rng, scale)) * kH;
  Outline o;
  o.polys.push_back(UpTri(0, 0, 2 * w + 0.2));
  o.polys.push_back(Rect(-w, (2 * w + 0.2) * kH - 0.1, w, (2 * w + 0.2) * kH + body));
  const double base = (2 * w + 0.2) * kH + body;
  // Each fin shares the side of the body as its inner edge and ends 0.1 below it.
  o.polys.push_back({{-w, base - 1.6 * kH}, {-w - 1.1, base + 0.1}, {-w, base + 0.1}});
  o.polys.push_back({{w, base - 1.6 * kH}, {w + 1.1, base + 0.1}, {w, base + 0.1}});
  if (rng.Chance(50)) {
    for (Poly& p : o.polys) p = Flip(p);
  }
  return Rasterise(o, rng);
}

Grid Crown(Rng& rng, double scale) {
  const double w = Lerp(2.2, 3.3, Jitter(rng, scale)), band = Lerp(1.3, 2.2, Jitter(rng, scale)) * kH;
  Outline o;
  o.polys.push_back(Rect(-w, 0, w, band));
  const int points = 3;
  for (int k = 0; k < points; ++k) {
    // The points stand base to base across the band: w = 3 puts them at −2, 0 and 2, each reaching
    // 1 to either side.
    const double cx = -w + (k + 0.5) * 2 * w / points;
    o.polys.push_back({{cx - w / points, 0.1}, {cx, -2.2 * kH}, {cx + w / points, 0.1}});
  }
  return Rasterise(o, rng);
}

Grid Bell(Rng& rng, double scale) {
  const double r = Lerp(1.4, 2.1, Jitter(rng, scale));
  Outline o;
  o.discs.push_back({0, 0, r});
  // The skirt begins at the widest line of the disc, so the outline widens without a step.
  o.polys.push_back({{-r, 0}, {r, 0}, {r * 1.5, r * 1.8}, {-r * 1.5, r * 1.8}});
  return Rasterise(o, rng);
}

}  // namespace

bool FitsPlayArea(const Grid& mask) {
  return mask.rows > 0 && mask.rows <= kMaxBoardRows && mask.cols <= kMaxBoardCols;
}

bool IsConnected(const Grid& grid) {
  Grid copy = grid;
  // Gives all positive cells one value, so regions are counted by contact and not by colour; the
  // copy leaves the caller's grid as it was.
  for (int& v : copy.cells) v = v > 0 ? 1 : 0;
  return FindRegions(copy).size() == 1;
}

const std::vector<SilhouetteFamily>& SilhouetteFamilies(int group, int pack) {
  // Straight-edged makers serve every pack; the pictures give each premium pack its theme.
  auto with = [](std::vector<SilhouetteFamily> pictures) {
    for (const SilhouetteFamily& f : std::vector<SilhouetteFamily>{{"facet", FacetShape},
                                                                  {"cluster", ClusterShape},
                                                                  {"mirror", MirrorShape},
                                                                  {"pinwheel", PinwheelShape},
                                                                  {"bitten", BittenShape},
                                                                  {"chain", ChainShape},
                                                                  {"grown", GrownShape}})
      pictures.push_back(f);
    return pictures;
  };
  // "trapezoid" runs the same maker as "triangle", so either name can yield any of its four
  // styles.
  static const std::vector<SilhouetteFamily> kClassic = with({{"triangle", CutTriangle}, {"hexagon", Hexagon},
                                                             {"rhombus", Parallelogram}, {"star", Star},
                                                             {"heart", Heart}, {"arrow", Arrow},
                                                             {"side arrow", SideArrow}, {"boat", Boat},
                                                             {"house", House}, {"letter", Letter},
                                                             {"disc", Disc}, {"cross", Cross},
                                                             {"blob", Blob}, {"trapezoid", CutTriangle}});
  static const std::vector<std::vector<SilhouetteFamily>> kPremium = {
      with({{"gem", Gem}, {"hexagon", Hexagon}, {"rhombus", Parallelogram}, {"star", Star}, {"heart", Heart},
            {"triangle", CutTriangle}}),
      with({{"house", House}, {"boat", Boat}, {"castle", Castle}, {"tree", Tree}, {"bell", Bell}, {"arrow", Arrow}}),
      with({{"tree", Tree}, {"fish", Fish}, {"mushroom", Mushroom}, {"flower", Flower}, {"heart", Heart},
            {"blob", Blob}}),
      with({{"moon", Moon}, {"rocket", Rocket}, {"star", Star}, {"crown", Crown}, {"disc", Disc}, {"letter", Letter},
            {"castle", Castle}})};
  // Only group 1 with packs 0 to 3 has themed lists; other pairs, a negative pack included, get
  // the classic one. The references point at statics and stay valid.
  if (group == 1 && pack >= 0 && pack < static_cast<int>(kPremium.size())) return kPremium[static_cast<size_t>(pack)];
  return kClassic;
}

}  // namespace pim::levelgen
