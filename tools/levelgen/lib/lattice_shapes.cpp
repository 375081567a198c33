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
void TurnInto(const Grid& from, Grid& into, int k, int row, int x) {
  const double angle = k * M_PI / 3, cs = std::cos(angle), sn = std::sin(angle);
  const double px = x * 0.5, py = row * kH;
  for (int r = 0; r < from.rows; ++r)
    for (int c = 0; c < from.cols; ++c) {
      if (from.At(r, c) == 0) continue;
      const double dx = c * 0.5 + 0.5 - px, dy = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3) - py;
      const double tx = px + dx * cs - dy * sn, ty = py + dx * sn + dy * cs;
      const int nr = static_cast<int>(std::floor(ty / kH)), nc = static_cast<int>(std::lround(2 * tx - 1));
      if (into.Inside(nr, nc)) into.Set(nr, nc, 1);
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

Grid GrownShape(Rng& rng, double scale) {
  const int target = static_cast<int>(std::lround(TargetCells(rng, scale)));
  Grid g(kRows, kCols);
  g.Set(kMidRow, kMidCol, 1);
  // Weights by inside neighbours: a cell that would close a notch is the likeliest, a spike the least.
  const int weight[4] = {0, 1 + rng.Range(0, 3), 10, 30};
  for (int count = 1; count < target;) {
    std::vector<std::pair<int, Cell>> frontier;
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
    if (total == 0) break;
    int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(total)));
    for (const auto& [w, cell] : frontier) {
      pick -= w;
      if (pick < 0) {
        g.Set(cell.first, cell.second, 1);
        break;
      }
    }
    ++count;
  }
  return TrimKeepingOrientation(g);
}

}  // namespace pim::levelgen
