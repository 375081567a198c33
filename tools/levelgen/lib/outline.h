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

// Which motions of the lattice two boards may differ by and still count as one.
enum class Motions {
  kShifts,            // translation only
  kShiftsAndMirrors,  // and the mirror images: left-right, top-bottom, or both (a half turn)
  kAll,               // and every turn by 60°: all twelve symmetries
};

// The outline (cells and obstacles, colours ignored) up to the given motions: two boards share the key
// when one is the other moved.
std::string OutlineKey(const Grid& board, Motions motions = Motions::kAll);
// The solved board, outline and cut together (colours renamed in reading order), up to all twelve
// motions: the same puzzle however it is turned or mirrored.
std::string PuzzleKey(const Grid& board);

// How ragged the edge is. A tooth is a cell with two edges on the boundary: a triangle joined to the board
// by one edge, a tip sticking out.
struct EdgeMeasure {
  int cells = 0;
  int boundary = 0;  // cell edges on the outline's boundary, round its windows too
  int teeth = 0;
  // Teeth that stand alone: the edge bends inwards at both ends of the edge they are joined by, so the
  // triangle sticks out of a straight or hollow stretch instead of ending a slanted side. A six-pointed
  // star is six of them on a hexagon; a large triangle's corners are none.
  int spikes = 0;
  int notches = 0;  // lattice vertices with five of their six triangles inside: one-cell dents
  // Boundary edges facing the outside over the square root of the cells: 2.4 for a hexagon, 3 for a
  // triangle, more for thin or frayed outlines. A window's edges fray nothing.
  double perimeterRatio = 0;
};
EdgeMeasure MeasureEdge(const Grid& board);

// The rule: an outline is ragged when it has more than two one-cell dents (a staircase along a slant has
// one per step), more teeth than a six-pointed star (six), more than one spike, or a boundary longer than
// 3.9 times the square root of its cells (thin or frayed).
inline constexpr int kMaxNotches = 2;
inline constexpr int kMaxTeeth = 6;
inline constexpr int kMaxSpikes = 1;
// And a pack shows a spike in at most this many levels.
inline constexpr int kMaxSpikyLevels = 3;
inline constexpr double kMaxPerimeterRatio = 3.9;
bool IsRagged(const EdgeMeasure& m);

// Empty cells the outline closes in: windows in the board that no edge of the play area reaches.
int HoleCells(const Grid& board);

// Cells whose loss would split the outline into two parts of at least `minPart` cells each: the thin
// bridges and sticks that make a board look strung together.
int NeckCells(const Grid& board, int minPart = 3);

// Fills every one-cell dent, a few rounds over: a staircase of teeth along a slant becomes a straight
// lattice edge, and a rasterised curve loses its notches. Obstacles and colours are kept.
Grid FillNotches(const Grid& mask, int rounds = 3);
// "teeth 9 (at most 6), ..." naming each limit broken; empty when none is.
std::string RaggedReason(const EdgeMeasure& m);

}  // namespace pim::levelgen
