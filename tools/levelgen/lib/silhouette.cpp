// The classic packs' outline makers, drawn and rasterised, and the families each pack draws from.
#include "silhouette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "drawing.h"
#include "lattice_shapes.h"
#include "pictures.h"

namespace pim::levelgen {

namespace {

// Turns a random generator and a scale into a board mask. The makers build a Drawing of shapes to
// add and shapes to cut away, with kH as the height of one row and y growing downwards, and pass
// it to Rasterise; only Blob fills grid cells itself. SilhouetteFamilies hands the makers out as
// tables of function pointers. The makers do not call FitsPlayArea or IsConnected, which are
// separate tests on a finished mask. Adding, dropping or moving a draw from Rng changes the boards
// a seed gives.
constexpr double kH = kRowHeight;

Grid CutTriangle(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 7, Jitter(rng, scale)))), 3, 7);
  std::vector<double> cuts(3);
  const int style = rng.Range(0, 4);  // triangle, trapezoid, hexagon, free
  // Since C++17 the right side of an assignment runs first, so the length is drawn before the
  // corner. The cut is at most half the side: L = 7 gives 1 to 3.
  if (style == 1) cuts[rng.Below(3)] = rng.Range(1, L / 2 + 1);
  // A third off every corner leaves a hexagon: L = 6 gives six sides of 2, L = 7 sides of 2 and 3
  // in turn.
  if (style == 2) cuts = {double(L / 3), double(L / 3), double(L / 3)};
  // Two cuts share each side, so neither may pass (L - 1) / 2: at L = 7 both can be 3 and still
  // leave 1 between them.
  if (style == 3)
    for (double& t : cuts) t = rng.Range(0, (L - 1) / 2 + 1);
  Poly p = CutCorners(UpTri(0, 0, L), cuts);
  Drawing o;
  o.polys.push_back(rng.Chance(50) ? Flip(p) : p);
  return Rasterise(o, rng);
}

// Starting at angle 0 puts two corners on the middle line and leaves the top and bottom edges
// level with the rows.
Grid Hexagon(Rng& rng, double scale) {
  const double R = scale < 0.45 ? 2 : 3;
  Poly p;
  for (int k = 0; k < 6; ++k) p.push_back({R * std::cos(k * M_PI / 3), R * std::sin(k * M_PI / 3)});
  Drawing o;
  o.polys.push_back(p);
  if (R == 3 && rng.Chance(40)) o.cutRounds.push_back({0, 0, rng.Chance(50) ? 0.6 : 1.0});
  return Rasterise(o, rng);
}

Grid Parallelogram(Rng& rng, double scale) {
  // The upper clamp is one above the end of the Lerp, so 7 rows come up only when the jittered
  // scale reaches about 1.125.
  const int b = std::clamp(static_cast<int>(std::lround(Lerp(2, 6, Jitter(rng, scale)))), 2, 7);
  const int a = std::clamp(static_cast<int>(std::lround(Lerp(2, 5, Jitter(rng, scale)))), 2, 6);
  // Half a tile sideways per row is the slope of the grid's slanted edges, so the sides run along
  // them. With b = 4 and dx = -0.5 the lower edge sits 2 tiles to the left.
  const double dx = rng.Chance(50) ? 0.5 : -0.5;
  Drawing o;
  o.polys.push_back({{0, 0}, {double(a), 0}, {a + b * dx, b * kH}, {b * dx, b * kH}});
  return Rasterise(o, rng);
}

Grid Star(Rng& rng, double scale) {
  Drawing o;
  // A small star is two triangles of side 3, one up and one down, overlapping into six points.
  if (scale < 0.35) {
    o.polys.push_back(UpTri(0, -2 * kH, 3));
    o.polys.push_back(DownTri(0, -kH, 3));
  } else {
    // Five points, drawn large enough for its arms to stay joined.
    const double R = Lerp(3.0, 3.7, scale), r = R * 0.5;
    Poly p;
    // Even corners lie on R and odd ones on r, starting straight up. This branch begins at scale
    // 0.35, so R is at least about 3.25.
    for (int k = 0; k < 10; ++k) {
      const double a = -M_PI / 2 + k * M_PI / 5, rad = k % 2 == 0 ? R : r;
      p.push_back({rad * std::cos(a), rad * std::sin(a) * 0.93});
    }
    o.polys.push_back(p);
  }
  return Rasterise(o, rng);
}

// At r = 1 the two circles cross at y = ±0.31, so the triangle's top edge at 0.3 starts inside
// their overlap and no gap opens under the notch.
Grid Heart(Rng& rng, double scale) {
  const double r = Lerp(0.9, 1.6, Jitter(rng, scale));
  Drawing o;
  o.rounds.push_back({-r * 0.95, 0, r});
  o.rounds.push_back({r * 0.95, 0, r});
  o.polys.push_back({{-r * 1.9, r * 0.3}, {r * 1.9, r * 0.3}, {0, r * 2.4}});
  return Rasterise(o, rng);
}

Grid Arrow(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 5, Jitter(rng, scale)))), 3, 5);
  const double shaft = Lerp(1.5, 3.2, Jitter(rng, scale)), half = Lerp(0.5, 0.9, rng.Unit());
  Drawing o;
  o.polys.push_back(UpTri(0, 0, L));
  // The shaft starts 0.1 inside the head, so the two parts overlap instead of merely touching.
  o.polys.push_back(Rect(-half, L * kH - 0.1, half, L * kH + shaft * kH));
  if (rng.Chance(50)) {
    for (Poly& p : o.polys) p = Flip(p);
  }
  return Rasterise(o, rng);
}

Grid SideArrow(Rng& rng, double scale) {
  const double H = Lerp(1.3, 2.2, Jitter(rng, scale)), len = Lerp(2.0, 3.8, Jitter(rng, scale));
  const double half = H * 0.45, dir = rng.Chance(50) ? 1 : -1;
  Drawing o;
  o.polys.push_back({{0, -H * kH * 1.3}, {dir * H * 1.6, 0}, {0, H * kH * 1.3}});
  // min and max keep the left edge below the right one for both directions: with len = 3 the shaft
  // runs from -3 to 0.1 for dir = 1 and from -0.1 to 3 for dir = -1.
  o.polys.push_back(Rect(std::min(0.1 * dir, -len * dir), -half, std::max(0.1 * dir, -len * dir), half));
  return Rasterise(o, rng);
}

Grid Boat(Rng& rng, double scale) {
  const double W = Lerp(4, 6.5, Jitter(rng, scale));
  const int D = rng.Chance(60) ? 2 : 1, S = std::clamp(static_cast<int>(std::lround(Lerp(2, 4, scale))), 2, 4);
  Drawing o;
  // The hull loses half a tile per row at each end: W = 5 and D = 2 give a bottom 3 wide. The
  // sails stand with their bases on its top edge, y = 0.
  o.polys.push_back({{-W / 2, 0}, {W / 2, 0}, {W / 2 - D * 0.5, D * kH}, {-W / 2 + D * 0.5, D * kH}});
  o.polys.push_back(UpTri(rng.Chance(50) ? 0.0 : -0.5, -S * kH, S));
  if (W > 5 && rng.Chance(50)) o.polys.push_back(UpTri(1.5, -(S - 1) * kH, S - 1));
  return Rasterise(o, rng);
}

Grid House(Rng& rng, double scale) {
  const int L = std::clamp(static_cast<int>(std::lround(Lerp(3, 6, Jitter(rng, scale)))), 3, 6);
  const double body = Lerp(1.2, 3.2, Jitter(rng, scale)), inset = rng.Chance(50) ? 0.4 : 0.9;
  Drawing o;
  o.polys.push_back(UpTri(0, 0, L));
  o.polys.push_back(Rect(-L / 2.0 + inset, L * kH - 0.1, L / 2.0 - inset, L * kH + body * kH));
  if (rng.Chance(40)) o.polys.push_back(Rect(L / 4.0, 0.6 * kH, L / 4.0 + 0.7, L * 0.5 * kH));
  // The door is cut from the bottom edge up, so it is a notch and not an enclosed hole. At L = 5
  // the narrowest body is 3.2 wide, which leaves 1.1 on each side of it.
  if (L >= 5 && rng.Chance(40)) o.cutPolys.push_back(Rect(-0.5, L * kH + body * kH - 1.3, 0.5, L * kH + body * kH));
  return Rasterise(o, rng);
}

// Block letters, 4 × 5 pixels each, drawn as rectangles.
Grid Letter(Rng& rng, double scale) {
  // Every glyph needs exactly 20 characters, row by row, because the loops below read all of them
  // without checking the length.
  static const std::array<const char*, 15> kGlyphs = {
      "X..XX..XXXXXX..XX..X", "XXXX.XX..XX..XX..XX.", "X..XX..XX..XX..XXXXX",
      ".XXXX...X...X....XXX", "XXXXX...XXX.X...XXXX", "X..XX..X.XX..XX..X.X", "XXXXX..XX..XX..XXXXX",
      "X..XX..XXXXXX..XX..X", "XXXX...XXXXX...XXXXX", "X..XX..X.XX..XX..X.X", ".XX.X..XXXXXX..XX..X",
      "XXX.X..XXXX.X..XXXX.", "XXX.X..XX..XX..XXXX.", "X..XXX.XX.XXX..XX..X", "X..XX..XX..X.XX..XX."};
  if (scale < 0.4) return Grid{};  // too few cells to read as a letter
  const char* glyph = kGlyphs[rng.Below(static_cast<uint32_t>(kGlyphs.size()))];
  const double pw = Lerp(1.2, 1.6, Jitter(rng, scale)), ph = Lerp(1.05, 1.35, Jitter(rng, scale)) * kH;
  Drawing o;
  // Each pixel grows by 0.02 on every side, so neighbours overlap by 0.04 and no seam runs through
  // a stroke.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x)
      if (glyph[y * 4 + x] == 'X') o.polys.push_back(Rect(x * pw - 0.02, y * ph - 0.02, (x + 1) * pw + 0.02, (y + 1) * ph + 0.02));
  return Rasterise(o, rng);
}

Grid DiscShape(Rng& rng, double scale) {
  const double a = Lerp(1.4, 3.4, Jitter(rng, scale)), b = std::min(3.0, a * Lerp(0.55, 1.0, rng.Unit()));
  Poly p;
  // An ellipse has two radii where a round has one, so it is drawn as a polygon of 48 corners.
  for (int k = 0; k < 48; ++k) p.push_back({a * std::cos(k * M_PI / 24), b * std::sin(k * M_PI / 24)});
  Drawing o;
  o.polys.push_back(p);
  // With a above 2.6, b is at least 1.43, so a hole of radius 0.7 leaves a rim of 0.73 or more.
  if (a > 2.6 && rng.Chance(40)) o.cutRounds.push_back({0, 0, 0.7});
  return Rasterise(o, rng);
}

Grid Cross(Rng& rng, double scale) {
  const double arm = Lerp(1.6, 3.2, Jitter(rng, scale)), w = Lerp(0.7, 1.1, rng.Unit());
  Drawing o;
  o.polys.push_back(Rect(-arm, -w, arm, w));
  o.polys.push_back(Rect(-w * 0.9, -arm * kH * 1.05, w * 0.9, arm * kH * 1.05));
  return Rasterise(o, rng);
}

// Random growth on one half, mirrored about a column axis that keeps every triangle's orientation.
Grid Blob(Rng& rng, double scale) {
  // Counts the cells of the left half with the axis column, so the whole blob comes out nearly
  // twice as big: 20 cells, 3 of them on the axis, become 37.
  const int target = static_cast<int>(Lerp(8, 44, Jitter(rng, scale)));
  constexpr int kRows = 9, kCols = 28, kAxis = 14;
  Grid g(kRows, kCols);
  g.Set(4, kAxis, 1);
  g.Set(4, kAxis - 1, 1);
  int count = 2;
  // Many tries are refused below, so the guard ends the loop after 4000 even if the target is not
  // reached.
  for (int guard = 0; count < target && guard < 4000; ++guard) {
    const int r = rng.Range(0, kRows), c = rng.Range(kAxis - 7, kAxis + 1);
    if (g.At(r, c) != 0) continue;
    int touching = 0;
    for (const auto& [nr, nc] : EdgeNeighbours(r, c)) touching += g.At(nr, nc) == 1;
    // A new cell must touch the blob, which keeps it in one part. A cell with a single neighbour
    // is refused 55 times in 100, which favours compact shapes over thin arms.
    if (touching == 0 || (touching == 1 && rng.Chance(55))) continue;
    g.Set(r, c, 1);
    ++count;
  }
  // Column c goes to 28 - c, which keeps c odd or even. Growth stays in columns 7 to 14, so the
  // copies end at 21; a cell in column 0 would land on 28, outside the grid.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c <= kAxis; ++c)
      if (g.At(r, c) == 1) g.Set(r, 2 * kAxis - c, 1);
  return TrimKeepingOrientation(g);
}

}  // namespace

// The test on rows also turns down a mask without rows.
bool FitsPlayArea(const Grid& mask) {
  return mask.rows > 0 && mask.rows <= kMaxBoardRows && mask.cols <= kMaxBoardCols;
}

// Works on a copy where every positive value becomes 1, so pieces with different numbers count as
// one board and the caller's grid keeps its own.
bool IsConnected(const Grid& grid) {
  Grid copy = grid;
  for (int& v : copy.cells) v = v > 0 ? 1 : 0;
  return FindRegions(copy).size() == 1;
}

// The tables are built on the first call and live until the program ends, so the returned
// reference stays valid.
const std::vector<SilhouetteFamily>& SilhouetteFamilies(int group, int pack) {
  // Straight-edged makers serve the classic packs beside their pictures. A premium pack draws its own
  // themed pictures; the boards of its levels that need no guess have windows, which no classic pack
  // shows (generator.cpp cuts them).
  auto with = [](std::vector<SilhouetteFamily> pictures) {
    for (const SilhouetteFamily& f : std::vector<SilhouetteFamily>{{"cluster", ClusterShape},
                                                                  {"mirror", MirrorShape},
                                                                  {"pinwheel", PinwheelShape},
                                                                  {"bitten", BittenShape},
                                                                  {"chain", ChainShape},
                                                                  {"grown", GrownShape}})
      pictures.push_back(f);
    return pictures;
  };
  // Boards of two to four pieces are small for a picture with a window in it: lattice shapes with
  // windows fill in there.
  auto premium = [](std::vector<SilhouetteFamily> pictures) {
    pictures.push_back({"framed", FramedShape});
    return pictures;
  };
  // CutTriangle stands here under two names, so an even pick among the entries would land on it
  // twice as often as on another maker.
  static const std::vector<SilhouetteFamily> kClassic = with({{"triangle", CutTriangle}, {"hexagon", Hexagon},
                                                             {"rhombus", Parallelogram}, {"star", Star},
                                                             {"heart", Heart}, {"arrow", Arrow},
                                                             {"side arrow", SideArrow}, {"boat", Boat},
                                                             {"house", House}, {"letter", Letter},
                                                             {"disc", DiscShape}, {"cross", Cross},
                                                             {"blob", Blob}, {"trapezoid", CutTriangle}});
  // Jewels; a village; a garden; the night sky.
  static const std::vector<std::vector<SilhouetteFamily>> kPremium = {
      premium({{"gem", GemPicture}, {"crystal", CrystalPicture}, {"drop", DropPicture}, {"marquise", MarquisePicture},
               {"trillion", TrillionPicture}, {"stone", FacetShape}, {"cut stone", CrystalShape},
               {"ring", RingShape}}),
      premium({{"castle", CastlePicture}, {"tower", TowerPicture}, {"tree", TreePicture}, {"bell", BellPicture}}),
      {{"fish", FishPicture}, {"mushroom", MushroomPicture}, {"flower", FlowerPicture}, {"tree", TreePicture},
       {"butterfly", ButterflyPicture}, {"leaf", LeafPicture}},
      {{"moon", MoonPicture}, {"rocket", RocketPicture}, {"crown", CrownPicture}, {"planet", PlanetPicture}}};
  // Any other group, and a pack number outside the premium table, falls back to the classic
  // families.
  if (group == 1 && pack >= 0 && pack < static_cast<int>(kPremium.size())) return kPremium[static_cast<size_t>(pack)];
  return kClassic;
}

}  // namespace pim::levelgen
