// A board's outline (its cells, obstacles included, colours ignored): keys for repeats, turns and
// mirror images of the lattice, and how ragged its edge is.
#pragma once

#include <string>
#include <vector>

#include "grid.h"

namespace pim::levelgen {

// The twelve motions that map the triangle lattice onto itself: k < 6 turns by k × 60°; k ≥ 6 mirrors
// left-right first, then turns by (k − 6) × 60°.
inline constexpr int kLatticeSymmetries = 12;
inline constexpr int kHalfTurn = 3, kLeftRightMirror = 6, kTopBottomMirror = 9;

// Every non-zero cell of the board, shifted so the set starts at (0, 0) or (0, 1) without flipping a cell.
std::vector<Cell> OutlineCells(const Grid& board);

// The cells moved by symmetry `k` (0 is the identity) and normalised again.
std::vector<Cell> TransformCells(const std::vector<Cell>& cells, int k);

// The outline up to translation: two boards share it when one is the other moved.
std::string OutlineKey(const Grid& board);
// The outline up to translation and mirror images (left-right, top-bottom, or both: a half turn). Turns by
// 60° or 120° give another key; the shape families catch those.
std::string PictureKey(const Grid& board);

// How ragged the edge is. A tooth is a cell with two edges on the boundary: a tip sticking out.
struct EdgeMeasure {
  int cells = 0;
  int boundary = 0;  // cell edges on the outline's boundary
  int teeth = 0;
  int notches = 0;  // lattice vertices with five of their six triangles inside: one-cell dents
  // Boundary edges over the square root of the cells: 2.4 for a hexagon, 3 for a triangle, more for
  // thin or frayed outlines.
  double perimeterRatio = 0;
};
EdgeMeasure MeasureEdge(const Grid& board);

// The rule: an outline is ragged when it has more than two one-cell dents (a staircase along a slant has
// one per step), more teeth than a six-pointed star (six), or a boundary longer than 3.9 times the square
// root of its cells (thin or frayed).
inline constexpr int kMaxNotches = 2;
inline constexpr int kMaxTeeth = 6;
inline constexpr double kMaxPerimeterRatio = 3.9;
bool IsRagged(const EdgeMeasure& m);

// Cells whose loss would split the outline into two parts of at least `minPart` cells each: the thin
// bridges and sticks that make a board look strung together.
int NeckCells(const Grid& board, int minPart = 3);

// Fills every one-cell dent, a few rounds over: a staircase of teeth along a slant becomes a straight
// lattice edge, and a rasterised curve loses its notches. Obstacles and colours are kept.
Grid FillNotches(const Grid& mask, int rounds = 3);
// "teeth 9 (at most 6), ..." naming each limit broken; empty when none is.
std::string RaggedReason(const EdgeMeasure& m);

}  // namespace pim::levelgen
