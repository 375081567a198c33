// Outline keys through the lattice's symmetries, worked on triangle centroids; edge measures.
#include "outline.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>

namespace pim::levelgen {

namespace {

constexpr double kH = 0.8660254037844386;  // row height for a cell width of 1

// Calls visit(r, x, cells) for every lattice vertex of the board's area and its one margin: the vertex on
// row line r at x half widths (r + x odd), with its six triangles, three above and three below.
template <typename Visit>
void ForEachVertex(const Grid& board, Visit visit) {
  for (int r = 0; r <= board.rows; ++r)
    for (int x = -1; x <= board.cols + 2; ++x) {
      if (((r + x) & 1) == 0) continue;
      const std::array<Cell, 6> around = {Cell{r - 1, x - 2}, Cell{r - 1, x - 1}, Cell{r - 1, x},
                                          Cell{r, x - 2},     Cell{r, x - 1},     Cell{r, x}};
      visit(around);
    }
}

// A centroid is turned about the lattice vertex (0.5, 0) and read back as the cell it lands in; the result
// is not shifted back.
Cell MoveCell(const Cell& cell, int k) {
  if (k == 0) return cell;
  const auto [r, c] = cell;
  const double angle = (k % 6) * M_PI / 3, cs = std::cos(angle), sn = std::sin(angle);
  double x = c * 0.5;
  const double y = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3);
  if (k >= kLeftRightMirror) x = -x;
  const double tx = x * cs - y * sn, ty = x * sn + y * cs;
  return {static_cast<int>(std::floor(ty / kH)), static_cast<int>(std::lround(2 * tx))};
}

std::string KeyOf(const std::vector<Cell>& cells) {
  std::string key;
  key.reserve(cells.size() * 6);
  for (const auto& [r, c] : cells) {
    key += std::to_string(r);
    key += ',';
    key += std::to_string(c);
    key += ';';
  }
  return key;
}

// Triangles of the board among the six around the vertex on row line r at x half widths.
int InsideAround(const Grid& board, int r, int x) {
  int inside = 0;
  for (int dr : {-1, 0})
    for (int dx : {-2, -1, 0}) inside += board.At(r + dr, x + dx) != 0;
  return inside;
}

// A tooth is a spike when, at both ends of the edge that joins it, four or more of the six triangles are
// inside: the outline runs on straight or bends inwards there, so the tooth stands out alone.
bool IsSpike(const Grid& board, int r, int c) {
  // Corners as (row line, half widths): an up cell has its apex at (r, c + 1) and its base on line r + 1;
  // a down cell has its top on line r and its apex at (r + 1, c + 1).
  const bool up = IsUp(r, c);
  const Cell apex = up ? Cell{r, c + 1} : Cell{r + 1, c + 1};
  const Cell left = up ? Cell{r + 1, c} : Cell{r, c};
  const Cell right = up ? Cell{r + 1, c + 2} : Cell{r, c + 2};
  Cell a, b;
  if (board.At(r, c - 1) != 0) a = left, b = apex;
  else if (board.At(r, c + 1) != 0) a = right, b = apex;
  else a = left, b = right;  // joined across its flat side
  return InsideAround(board, a.first, a.second) >= 4 && InsideAround(board, b.first, b.second) >= 4;
}

// Marks the empty cells of the board's rectangle that the outside reaches, through shared edges or
// corners (a dent open at one corner is still outside); cells beyond the rectangle are outside too.
Grid Outside(const Grid& board) {
  // A margin all round keeps the outside in one piece; an even shift keeps every triangle's orientation.
  constexpr int kMargin = 2;
  Grid reached(board.rows + 2 * kMargin, board.cols + 2 * kMargin);
  auto empty = [&](int r, int c) { return board.At(r - kMargin, c - kMargin) == 0; };
  std::vector<Cell> stack{{0, 0}};
  reached.Set(0, 0, 1);
  while (!stack.empty()) {
    const auto [r, c] = stack.back();
    stack.pop_back();
    // The triangles round each of the cell's three corners, as (row line, half widths).
    const std::array<Cell, 3> corners = IsUp(r, c) ? std::array<Cell, 3>{Cell{r, c + 1}, Cell{r + 1, c}, Cell{r + 1, c + 2}}
                                                   : std::array<Cell, 3>{Cell{r, c}, Cell{r, c + 2}, Cell{r + 1, c + 1}};
    for (const auto& [vr, vx] : corners)
      for (int nr : {vr - 1, vr})
        for (int nc = vx - 2; nc <= vx; ++nc)
          if (reached.Inside(nr, nc) && !reached.At(nr, nc) && empty(nr, nc)) {
            reached.Set(nr, nc, 1);
            stack.push_back({nr, nc});
          }
  }
  Grid out(board.rows, board.cols);
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) out.Set(r, c, reached.At(r + kMargin, c + kMargin));
  return out;
}

}  // namespace

std::vector<Cell> OutlineCells(const Grid& board) {
  std::vector<Cell> cells;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) != 0) cells.push_back({r, c});
  return NormalisedShape(std::move(cells));
}

std::vector<Cell> TransformCells(const std::vector<Cell>& cells, int k) {
  if (k == 0) return cells;
  std::vector<Cell> out;
  out.reserve(cells.size());
  for (const Cell& cell : cells) out.push_back(MoveCell(cell, k));
  return NormalisedShape(std::move(out));
}

std::string OutlineKey(const Grid& board, Motions motions) {
  const std::vector<Cell> cells = OutlineCells(board);
  std::string best = KeyOf(cells);
  if (motions == Motions::kShifts) return best;
  for (int k = 1; k < kLatticeSymmetries; ++k) {
    const bool mirrorImage = k == kHalfTurn || k == kLeftRightMirror || k == kTopBottomMirror;
    if (motions == Motions::kAll || mirrorImage) best = std::min(best, KeyOf(TransformCells(cells, k)));
  }
  return best;
}

std::string PuzzleKey(const Grid& board) {
  std::vector<std::pair<Cell, int>> cells;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) != 0) cells.push_back({{r, c}, board.At(r, c)});
  std::string best;
  for (int k = 0; k < kLatticeSymmetries; ++k) {
    std::vector<std::pair<Cell, int>> moved;
    moved.reserve(cells.size());
    int r0 = INT_MAX, c0 = INT_MAX;
    for (const auto& [cell, value] : cells) {
      moved.push_back({MoveCell(cell, k), value});
      r0 = std::min(r0, moved.back().first.first);
      c0 = std::min(c0, moved.back().first.second);
    }
    // The shift NormalisedShape makes: to (0, 0) or (0, 1), never flipping a triangle.
    c0 -= (r0 + c0) & 1;
    for (auto& [cell, value] : moved) cell = {cell.first - r0, cell.second - c0};
    std::sort(moved.begin(), moved.end());
    std::map<int, int> rename;
    std::string key;
    for (const auto& [cell, value] : moved) {
      const int name = value < 0 ? value : rename.emplace(value, static_cast<int>(rename.size()) + 1).first->second;
      key += std::to_string(cell.first) + ',' + std::to_string(cell.second) + '=' + std::to_string(name) + ';';
    }
    if (k == 0 || key < best) best = std::move(key);
  }
  return best;
}

EdgeMeasure MeasureEdge(const Grid& board) {
  EdgeMeasure m;
  const Grid outside = Outside(board);
  int outer = 0;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) {
      if (board.At(r, c) == 0) continue;
      ++m.cells;
      int open = 0;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c)) {
        open += board.At(nr, nc) == 0;
        outer += board.At(nr, nc) == 0 && (!board.Inside(nr, nc) || outside.At(nr, nc));
      }
      m.boundary += open;
      m.teeth += open >= 2;
      m.spikes += open == 2 && IsSpike(board, r, c);
    }
  ForEachVertex(board, [&](const std::array<Cell, 6>& around) {
    int inside = 0;
    for (const auto& [r, c] : around) inside += board.At(r, c) != 0;
    m.notches += inside == 5;
  });
  m.perimeterRatio = m.cells == 0 ? 0 : outer / std::sqrt(static_cast<double>(m.cells));
  return m;
}

int HoleCells(const Grid& board) {
  const Grid outside = Outside(board);
  int holes = 0;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) holes += board.At(r, c) == 0 && !outside.At(r, c);
  return holes;
}

int NeckCells(const Grid& board, int minPart) {
  std::vector<Cell> cells;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) != 0) cells.push_back({r, c});
  Grid seen(board.rows, board.cols);
  int necks = 0, stamp = 0;
  for (const auto& [cr, cc] : cells) {
    // Sizes of the parts left when (cr, cc) is taken away, by flood fill from each of its neighbours.
    std::vector<int> parts;
    const int first = stamp;
    for (const auto& [sr, sc] : EdgeNeighbours(cr, cc)) {
      if (board.At(sr, sc) == 0 || seen.At(sr, sc) > first) continue;
      ++stamp;
      std::vector<Cell> stack{{sr, sc}};
      seen.Set(sr, sc, stamp);
      int size = 0;
      while (!stack.empty()) {
        const auto [r, c] = stack.back();
        stack.pop_back();
        ++size;
        for (const auto& [nr, nc] : EdgeNeighbours(r, c))
          if (board.At(nr, nc) != 0 && !(nr == cr && nc == cc) && seen.At(nr, nc) != stamp) {
            seen.Set(nr, nc, stamp);
            stack.push_back({nr, nc});
          }
      }
      parts.push_back(size);
    }
    std::sort(parts.begin(), parts.end());
    necks += parts.size() >= 2 && parts[parts.size() - 2] >= minPart;
  }
  return necks;
}

Grid FillNotches(const Grid& mask, int rounds) {
  // Five of six triangles inside puts cells of both rows beside the gap, so it lies within the grid.
  Grid g = mask;
  for (int round = 0; round < rounds; ++round) {
    std::vector<Cell> dents;
    ForEachVertex(g, [&](const std::array<Cell, 6>& around) {
      int inside = 0;
      Cell gap{-1, -1};
      for (const Cell& cell : around) {
        if (g.At(cell.first, cell.second) != 0) ++inside;
        else gap = cell;
      }
      if (inside == 5 && g.Inside(gap.first, gap.second)) dents.push_back(gap);
    });
    if (dents.empty()) break;
    for (const auto& [r, c] : dents) g.Set(r, c, 1);
  }
  return TrimKeepingOrientation(g);
}

bool IsRagged(const EdgeMeasure& m) { return !RaggedReason(m).empty(); }

std::string RaggedReason(const EdgeMeasure& m) {
  std::string why;
  auto add = [&why](const std::string& part) { why += (why.empty() ? "" : ", ") + part; };
  if (m.notches > kMaxNotches)
    add(std::to_string(m.notches) + " one-cell dents (at most " + std::to_string(kMaxNotches) + ")");
  if (m.teeth > kMaxTeeth) add(std::to_string(m.teeth) + " teeth (at most " + std::to_string(kMaxTeeth) + ")");
  if (m.spikes > kMaxSpikes) add(std::to_string(m.spikes) + " spikes (at most " + std::to_string(kMaxSpikes) + ")");
  if (m.perimeterRatio > kMaxPerimeterRatio) {
    char text[96];
    std::snprintf(text, sizeof text, "boundary %.2f times the root of the cells (at most %.1f)", m.perimeterRatio,
                  kMaxPerimeterRatio);
    add(text);
  }
  return why;
}

}  // namespace pim::levelgen
