// Outline keys through the lattice's symmetries, worked on triangle centroids; edge measures.
#include "outline.h"

#include <algorithm>
#include <array>
#include <cmath>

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

}  // namespace

std::vector<Cell> OutlineCells(const Grid& board) {
  std::vector<Cell> cells;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c)
      if (board.At(r, c) != 0) cells.push_back({r, c});
  return NormalisedShape(std::move(cells));
}

// A centroid is turned about the lattice vertex (0.5, 0) and read back as the cell it lands in.
std::vector<Cell> TransformCells(const std::vector<Cell>& cells, int k) {
  if (k == 0) return cells;
  const double angle = (k % 6) * M_PI / 3, cs = std::cos(angle), sn = std::sin(angle);
  const bool mirror = k >= 6;
  std::vector<Cell> out;
  out.reserve(cells.size());
  for (const auto& [r, c] : cells) {
    double x = c * 0.5, y = r * kH + (IsUp(r, c) ? 2 * kH / 3 : kH / 3);
    if (mirror) x = -x;
    const double tx = x * cs - y * sn, ty = x * sn + y * cs;
    const int row = static_cast<int>(std::floor(ty / kH));
    const int col = static_cast<int>(std::lround(2 * tx));
    out.push_back({row, col});
  }
  return NormalisedShape(std::move(out));
}

std::string OutlineKey(const Grid& board) { return KeyOf(OutlineCells(board)); }

std::string PictureKey(const Grid& board) {
  const std::vector<Cell> cells = OutlineCells(board);
  std::string best = KeyOf(cells);
  for (int k : {kHalfTurn, kLeftRightMirror, kTopBottomMirror}) best = std::min(best, KeyOf(TransformCells(cells, k)));
  return best;
}

EdgeMeasure MeasureEdge(const Grid& board) {
  EdgeMeasure m;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) {
      if (board.At(r, c) == 0) continue;
      ++m.cells;
      int open = 0;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c)) open += board.At(nr, nc) == 0;
      m.boundary += open;
      m.teeth += open >= 2;
    }
  ForEachVertex(board, [&](const std::array<Cell, 6>& around) {
    int inside = 0;
    for (const auto& [r, c] : around) inside += board.At(r, c) != 0;
    m.notches += inside == 5;
  });
  m.perimeterRatio = m.cells == 0 ? 0 : m.boundary / std::sqrt(static_cast<double>(m.cells));
  return m;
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
  if (m.perimeterRatio > kMaxPerimeterRatio) {
    char text[96];
    std::snprintf(text, sizeof text, "boundary %.2f times the root of the cells (at most %.1f)", m.perimeterRatio,
                  kMaxPerimeterRatio);
    add(text);
  }
  return why;
}

}  // namespace pim::levelgen
