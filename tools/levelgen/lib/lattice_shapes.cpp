// Convex lattice polygons as band ranges, drawn on a canvas wider than the play area and combined by
// union, mirror, turn and difference; sizes are reached by trying a few draws.
#include "lattice_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pim::levelgen {

namespace {

constexpr double kH = 0.8660254037844386;
constexpr int kRows = 11, kCols = 27;
constexpr int kMidRow = 5, kMidCol = 13;  // an up cell near the canvas centre
constexpr double kFullArea = 70;          // cells at scale 1
constexpr int kTries = 40;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int Count(const Grid& g) {
  return static_cast<int>(std::count_if(g.cells.begin(), g.cells.end(), [](int v) { return v != 0; }));
}

void Paint(Grid& g, const HexBox& box, int value) {
  for (int r = std::max(0, box.r0); r <= std::min(g.rows - 1, box.r1); ++r)
    for (int c = 0; c < g.cols; ++c)
      if (box.Contains(r, c)) g.Set(r, c, value);
}

// A box around cell (row, col) with `size` about the side of a hexagon of the same area.
HexBox BoxAround(Rng& rng, int row, int col, double size) {
  const int reach = std::max(1, static_cast<int>(std::lround(size * 2)));
  HexBox box;
  const int up = rng.Range(0, reach + 1), down = rng.Range(0, reach + 1);
  box.r0 = row - up;
  box.r1 = row + down;
  const int s = SlashBand(row, col), b = BackslashBand(row, col);
  box.s0 = s - rng.Range(0, reach + 1);
  box.s1 = s + rng.Range(0, reach + 1);
  box.b0 = b - rng.Range(0, reach + 1);
  box.b1 = b + rng.Range(0, reach + 1);
  return box;
}

double TargetCells(Rng& rng, double scale) { return kFullArea * std::clamp(scale + (rng.Unit() - 0.5) * 0.2, 0.08, 1.1); }

bool Near(int cells, double target) { return cells >= target * 0.75 && cells <= target * 1.3; }

// A cell of the shape that has an edge on its boundary, or (-1, -1).
Cell BoundaryCell(const Grid& g, Rng& rng) {
  std::vector<Cell> edge;
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      if (g.At(r, c) == 0) continue;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c))
        if (g.At(nr, nc) == 0) {
          edge.push_back({r, c});
          break;
        }
    }
  if (edge.empty()) return {-1, -1};
  return edge[rng.Below(static_cast<uint32_t>(edge.size()))];
}

// Cells turned by k × 60° about the grid vertex on row line `row` at `x` half widths (row + x odd).
Cell TurnCell(int r, int c, int k, int row, int x) {
  const double angle = k * M_PI / 3, cs = std::cos(angle), sn = std::sin(angle);
  const double px = x * 0.5, py = row * kH;
  const double dx = c * 0.5 + 0.5 - px, dy = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3) - py;
  const double tx = px + dx * cs - dy * sn, ty = py + dx * sn + dy * cs;
  return {static_cast<int>(std::floor(ty / kH)), static_cast<int>(std::lround(2 * tx - 1))};
}

void TurnInto(const Grid& from, Grid& into, int k, int row, int x) {
  for (int r = 0; r < from.rows; ++r)
    for (int c = 0; c < from.cols; ++c) {
      if (from.At(r, c) == 0) continue;
      const auto [nr, nc] = TurnCell(r, c, k, row, x);
      if (into.Inside(nr, nc)) into.Set(nr, nc, 1);
    }
}

// Calls visit(r, c) for the cells of the hexagon of side n about the lattice vertex on row line R at
// X half widths.
template <typename Visit>
void ForHexagon(int R, int X, int n, Visit visit) {
  for (int k = 0; k < n; ++k)
    for (int c = X - 2 * n + k; c <= X + 2 * n - 2 - k; ++c) {
      visit(R - 1 - k, c);
      visit(R + k, c);
    }
}

// Vertices, as (row line, half widths), where a hexagonal window of side n can be cut with a frame all
// round: the hexagon one larger about the vertex lies wholly inside.
std::vector<Cell> WindowSites(const Grid& g, int n) {
  std::vector<Cell> sites;
  for (int r = 0; r <= g.rows; ++r)
    for (int x = 0; x <= g.cols + 1; ++x) {
      if (((r + x) & 1) == 0) continue;
      bool framed = true;
      ForHexagon(r, x, n + 1, [&](int rr, int cc) { framed = framed && g.At(rr, cc) != 0; });
      if (framed) sites.push_back({r, x});
    }
  return sites;
}

void CutWindow(Grid& g, const Cell& vertex, int n) {
  ForHexagon(vertex.first, vertex.second, n, [&](int r, int c) { g.Set(r, c, 0); });
}

// A copy with room round the shape for windows to be looked for.
Grid Padded(const Grid& g) {
  Grid out(g.rows + 4, g.cols + 4);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) out.Set(r + 2, c + 2, g.At(r, c));
  return out;
}

// Grows the shape from `count` cells towards `target`: each step picks a cell on its edge, a cell that
// would close a notch the likeliest and a spike the least, and adds what `add` makes of it (`add` says
// how many cells that came to).
template <typename Add>
void Grow(Grid& g, Rng& rng, int count, int target, Add add) {
  const int weight[4] = {0, 1 + rng.Range(0, 3), 10, 30};  // by inside neighbours
  std::vector<std::pair<int, Cell>> frontier;
  while (count < target) {
    frontier.clear();
    int total = 0;
    for (int r = 1; r < kRows - 1; ++r)
      for (int c = 2; c < kCols - 2; ++c) {
        if (g.At(r, c) != 0) continue;
        int touching = 0;
        for (const auto& [nr, nc] : EdgeNeighbours(r, c)) touching += g.At(nr, nc) != 0;
        if (touching == 0) continue;
        frontier.push_back({weight[touching], {r, c}});
        total += weight[touching];
      }
    if (total == 0) return;
    int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(total)));
    for (const auto& [w, cell] : frontier) {
      pick -= w;
      if (pick >= 0) continue;
      count += add(cell);
      break;
    }
  }
}

}  // namespace

int SlashBand(int row, int col) { return FloorDiv(col + row, 2); }
int BackslashBand(int row, int col) { return FloorDiv(col - row - 1, 2); }

bool HexBox::Contains(int row, int col) const {
  if (row < r0 || row > r1) return false;
  const int s = SlashBand(row, col), b = BackslashBand(row, col);
  return s >= s0 && s <= s1 && b >= b0 && b <= b1;
}

Grid FacetShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  for (int t = 0; t < kTries; ++t) {
    Grid g(kRows, kCols);
    Paint(g, BoxAround(rng, kMidRow, kMidCol, std::sqrt(target / 6)), 1);
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid ClusterShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  for (int t = 0; t < kTries; ++t) {
    Grid g(kRows, kCols);
    const int parts = rng.Range(2, 4);
    Paint(g, BoxAround(rng, kMidRow, kMidCol, std::sqrt(target * 0.55 / 6)), 1);
    for (int p = 1; p < parts; ++p) {
      const Cell at = BoundaryCell(g, rng);
      if (at.first < 0) break;
      Paint(g, BoxAround(rng, at.first, at.second, std::sqrt(target * 0.45 / parts / 6 * 2)), 1);
    }
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid MirrorShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  for (int t = 0; t < kTries; ++t) {
    Grid half(kRows, kCols);
    const int axis = kMidCol + 1;  // half-width position of the upright axis
    const int parts = rng.Range(1, 4);
    for (int p = 0; p < parts; ++p) {
      const int row = rng.Range(1, kRows - 1), col = axis - 1 - rng.Range(0, 5);
      Paint(half, BoxAround(rng, row, col, std::sqrt(target / 2 / parts / 6) * 1.3), 1);
    }
    Grid g = half;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (half.At(r, c) != 0 && g.Inside(r, 2 * axis - c - 2)) g.Set(r, 2 * axis - c - 2, 1);
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid PinwheelShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  for (int t = 0; t < kTries; ++t) {
    // Turned about the bottom-left corner of the middle up cell: row line kMidRow + 1, x = kMidCol.
    const int row = kMidRow + 1, x = kMidCol;
    const bool six = rng.Chance(25) && target > 30;
    const int arms = six ? 6 : 3;
    const bool core = rng.Chance(30);
    const double armCells = target / arms * (core ? 0.8 : 1.0);
    const double size = std::sqrt(armCells / 6) * 1.3;
    // The arm sits out from the centre so the turned copies stay apart, or join at a shared core.
    const int out = rng.Range(0, 3);
    Grid arm(kRows, kCols);
    Paint(arm, BoxAround(rng, row + rng.Range(-1, 1), x - 1 + 2 * out + rng.Range(0, 2), size), 1);
    Grid g(kRows, kCols);
    for (int k = 0; k < 6; k += 6 / arms) TurnInto(arm, g, k, row, x);
    if (core) Paint(g, BoxAround(rng, row, x, std::sqrt(target * 0.2 / 6)), 1);
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid BittenShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  for (int t = 0; t < kTries; ++t) {
    Grid g(kRows, kCols);
    Paint(g, BoxAround(rng, kMidRow, kMidCol, std::sqrt(target * 1.35 / 6)), 1);
    const int bites = rng.Range(1, 3);
    for (int k = 0; k < bites; ++k) {
      const bool hole = k == 0 && rng.Chance(25);
      Cell at = BoundaryCell(g, rng);
      if (hole) at = {kMidRow, kMidCol};
      if (at.first < 0) break;
      Paint(g, BoxAround(rng, at.first, at.second, std::sqrt(target * 0.3 / 6)), 0);
    }
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid ChainShape(Rng& rng, double scale) {
  const double target = TargetCells(rng, scale);
  // Steps along the grid's three directions, in cells: right, down-right, down-left.
  static const Cell kSteps[3] = {{0, 2}, {1, 1}, {1, -1}};
  for (int t = 0; t < kTries; ++t) {
    Grid g(kRows, kCols);
    const int links = rng.Range(3, 5);
    const double size = std::sqrt(target / links / 6) * 1.2;
    int row = rng.Range(1, 4), col = rng.Range(5, 10);
    const Cell main = kSteps[rng.Below(3)];
    for (int k = 0; k < links; ++k) {
      Paint(g, BoxAround(rng, row, col, size), 1);
      const Cell side = kSteps[rng.Below(3)];
      const int along = rng.Range(1, 3);
      row += main.first * along + (rng.Chance(50) ? side.first : 0);
      col += main.second * along + (rng.Chance(50) ? side.second : 0);
    }
    if (Near(Count(g), target)) return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid WithWindows(const Grid& shape, int count, Rng& rng) {
  Grid g = Padded(shape);
  std::vector<Cell> cut;
  for (int k = 0; k < count; ++k) {
    std::vector<Cell> sites = WindowSites(g, 1);
    std::erase_if(sites, [&](const Cell& v) {
      return std::any_of(cut.begin(), cut.end(), [&](const Cell& w) {
        return std::abs(v.first - w.first) < 3 && std::abs(v.second - w.second) < 6;
      });
    });
    if (sites.empty()) break;
    cut.push_back(sites[rng.Below(static_cast<uint32_t>(sites.size()))]);
    CutWindow(g, cut.back(), 1);
  }
  return TrimKeepingOrientation(g);
}

Grid FramedShape(Rng& rng, double scale) {
  static Grid (*const kBases[])(Rng&, double) = {FacetShape, ClusterShape, MirrorShape, PinwheelShape, ChainShape};
  // The window takes six cells away, so the shape is drawn that much larger; larger shapes may take two.
  const double drawn = scale + 6 / kFullArea;
  for (int t = 0; t < kTries; ++t) {
    const Grid base = kBases[rng.Below(5)](rng, drawn);
    if (base.cells.empty()) continue;
    const Grid framed = WithWindows(base, Count(base) > 42 && rng.Chance(40) ? 2 : 1, rng);
    if (Count(framed) < Count(base)) return framed;
  }
  return Grid{};
}

Grid RingShape(Rng& rng, double scale) {
  for (int t = 0; t < kTries; ++t) {
    // A hole of side two where the polygon is large enough to frame it, else of side one; the polygon is
    // drawn larger by what the hole takes.
    const int side = scale > 0.6 && rng.Chance(60) ? 2 : 1;
    const Grid base = FacetShape(rng, scale + 6.0 * side * side / kFullArea);
    if (base.cells.empty()) continue;
    Grid g = Padded(base);
    const std::vector<Cell> sites = WindowSites(g, side);
    if (sites.empty()) continue;
    // The site nearest the middle, so the ring is even all round.
    double rs = 0, xs = 0, n = 0;
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c)
        if (g.At(r, c) != 0) rs += r + 0.5, xs += c + 1, n += 1;
    const Cell centre = *std::min_element(sites.begin(), sites.end(), [&](const Cell& a, const Cell& b) {
      auto d = [&](const Cell& v) { return std::hypot((v.first - rs / n) * kH, (v.second - xs / n) * 0.5); };
      return d(a) < d(b);
    });
    CutWindow(g, centre, side);
    return TrimKeepingOrientation(g);
  }
  return Grid{};
}

Grid CrystalShape(Rng& rng, double scale) {
  const int target = static_cast<int>(std::lround(TargetCells(rng, scale)));
  // About the vertex on row line kMidRow + 1 at x = kMidCol: a mirror through it, three turns, or both.
  const int row = kMidRow + 1, x = kMidCol;
  const int symmetry = static_cast<int>(rng.Below(3));
  Grid g(kRows, kCols);
  for (int dr : {-1, 0})
    for (int dx : {-2, -1, 0}) g.Set(row + dr, x + dx, 1);
  Grow(g, rng, 6, target, [&](const Cell& cell) {
    std::vector<Cell> orbit{cell};
    if (symmetry != 0)
      for (int k : {2, 4}) orbit.push_back(TurnCell(cell.first, cell.second, k, row, x));
    if (symmetry != 1) {
      const size_t n = orbit.size();
      for (size_t i = 0; i < n; ++i) orbit.push_back({orbit[i].first, 2 * x - orbit[i].second - 2});
    }
    int added = 0;
    for (const auto& [r, c] : orbit)
      if (g.Inside(r, c) && g.At(r, c) == 0) {
        g.Set(r, c, 1);
        ++added;
      }
    return added;
  });
  return TrimKeepingOrientation(g);
}

Grid GrownShape(Rng& rng, double scale) {
  const int target = static_cast<int>(std::lround(TargetCells(rng, scale)));
  Grid g(kRows, kCols);
  g.Set(kMidRow, kMidCol, 1);
  Grow(g, rng, 1, target, [&](const Cell& cell) {
    g.Set(cell.first, cell.second, 1);
    return 1;
  });
  return TrimKeepingOrientation(g);
}

}  // namespace pim::levelgen
