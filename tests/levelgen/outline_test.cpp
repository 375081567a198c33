// Outlines: keys through turns and mirror images, puzzle keys, edge measures and the raggedness rule,
// straightening, likeness.
#include "lib/outline.h"

#include <gtest/gtest.h>

#include "boards.h"
#include "lib/likeness.h"

namespace pim::levelgen {
namespace {

using testing::Board;

// Four cells in a row with one hanging below the first: no symmetry of its own.
const Grid kHook = Board({"1 1 1 1", "1 . . ."});
const Grid kHookLeftRight = Board({". 1 1 1 1", ". . . . 1"});
const Grid kHookTopBottom = Board({"1 . . .", "1 1 1 1"});
// The hook one row down and one column right: the same outline moved.
const Grid kHookMoved = Board({". . . . .", ". 1 1 1 1", ". 1 . . ."});
// Turned by 60°, by 120°, and mirrored then turned by 120°.
const Grid kHookTurned60 = Board({"1 1 1 .", ". . 1 1"});
const Grid kHookTurned120 = Board({". 1 1", ". 1 1", ". 1 ."});
const Grid kHookMirroredTurned = Board({"1 .", "1 1", "1 1"});

const Grid kHexagon = Board({"1 1 1", "1 1 1"});
const Grid kTriangle3 = Board({". . 1 . .", ". 1 1 1 .", "1 1 1 1 1"});
const Grid kTriangle4 = Board({". . . . 1 . . .", ". . . 1 1 1 . .", ". . 1 1 1 1 1 .", ". 1 1 1 1 1 1 1"});
const Grid kHexagram = Board({". . 1 . .", "1 1 1 1 1", "1 1 1 1 1", ". . 1 . ."});
// A slant drawn as a staircase of down triangles: a tooth and a one-cell dent per step.
const Grid kStaircase = Board({". . . 1 1 1 1", ". . 1 1 1 1 1", ". 1 1 1 1 1 1", "1 1 1 1 1 1 1"});
const Grid kStrip15 = Board({"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"});
// A hexagon of side two with the hexagon of side one taken out of its middle.
const Grid kRing = Board({". . 1 1 1 1 1 .", ". 1 1 . . . 1 1", ". 1 1 . . . 1 1", ". . 1 1 1 1 1 ."});

TEST(OutlineTest, OutlinesMatchUnderTheMotionsAsked) {
  struct Case {
    const char* name;
    Grid board;
    bool shifts, mirrors, all;  // the same outline as the hook under each kind of motion
  };
  const std::vector<Case> cases = {
      {"moved", kHookMoved, true, true, true},
      {"left-right mirror", kHookLeftRight, false, true, true},
      {"top-bottom mirror", kHookTopBottom, false, true, true},
      {"turned 60", kHookTurned60, false, false, true},
      {"turned 120", kHookTurned120, false, false, true},
      {"mirrored and turned", kHookMirroredTurned, false, false, true},
      {"hexagon", kHexagon, false, false, false},
      // Colours and obstacles do not change the outline.
      {"coloured, an obstacle", Board({"2 2 # 3", "2 . . ."}), true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutlineKey(c.board, Motions::kShifts) == OutlineKey(kHook, Motions::kShifts), c.shifts) << c.name;
    EXPECT_EQ(OutlineKey(c.board, Motions::kShiftsAndMirrors) == OutlineKey(kHook, Motions::kShiftsAndMirrors),
              c.mirrors)
        << c.name;
    EXPECT_EQ(OutlineKey(c.board) == OutlineKey(kHook), c.all) << c.name;
  }
}

TEST(OutlineTest, APuzzleIsItsOutlineAndCutUnderAnyMotion) {
  const Grid puzzle = Board({"5 5 3 3", "5 . . ."});
  // The same cut turned by 120°, and mirrored, with other colour numbers.
  EXPECT_EQ(PuzzleKey(Board({". 1 1", ". 2 1", ". 2 ."})), PuzzleKey(puzzle));
  EXPECT_EQ(PuzzleKey(Board({". . 7 7", "4 4 4 ."})), PuzzleKey(puzzle));
  // The same outline cut elsewhere, or an obstacle where a piece was, is another puzzle.
  EXPECT_NE(PuzzleKey(Board({"5 5 5 3", "5 . . ."})), PuzzleKey(puzzle));
  EXPECT_NE(PuzzleKey(Board({"5 5 # 3", "5 . . ."})), PuzzleKey(Board({"5 5 3 3", "5 . . ."})));
}

TEST(OutlineTest, EdgeMeasuresAndTheRaggednessRule) {
  struct Case {
    const char* name;
    Grid board;
    int boundary, teeth, spikes, notches;
    bool ragged;
  };
  const std::vector<Case> cases = {
      {"hexagon", kHexagon, 6, 0, 0, 0, false},
      // A window's six edges count on the boundary but fray nothing: 12 outer edges over the root of 18.
      {"ring", kRing, 18, 0, 0, 0, false},
      // Corners that end slanted sides are teeth, not spikes.
      {"triangle", kTriangle3, 9, 3, 0, 0, false},
      {"triangle with a spike",
       Board({". . . . 1 . . .", ". . . 1 1 1 . .", ". . 1 1 1 1 1 .", ". 1 1 1 1 1 1 1", ". . . 1 . . . ."}), 13, 4, 1, 0,
       false},
      // A tooth at the hexagon's corner carries its slanted side on: a fin, not a spike.
      {"hexagon with a fin", Board({"1 1 1 .", "1 1 1 1"}), 7, 1, 0, 0, false},
      {"six-pointed star", kHexagram, 12, 6, 6, 0, true},
      {"staircase", kStaircase, 16, 4, 2, 3, true},
      {"thin strip", kStrip15, 17, 2, 0, 0, true},
  };
  for (const Case& c : cases) {
    const EdgeMeasure m = MeasureEdge(c.board);
    EXPECT_EQ(m.boundary, c.boundary) << c.name;
    EXPECT_EQ(m.teeth, c.teeth) << c.name;
    EXPECT_EQ(m.spikes, c.spikes) << c.name;
    EXPECT_EQ(m.notches, c.notches) << c.name;
    EXPECT_EQ(IsRagged(m), c.ragged) << c.name << ": " << RaggedReason(m);
  }
  EXPECT_NE(RaggedReason(MeasureEdge(kStaircase)).find("3 one-cell dents (at most 2)"), std::string::npos);
  EXPECT_EQ(RaggedReason(MeasureEdge(kHexagram)), "6 spikes (at most 1)");
}

TEST(OutlineTest, HolesAreTheEmptyCellsTheOutsideCannotReach) {
  EXPECT_EQ(HoleCells(kRing), 6);
  // Two cells off the top edge open the window: it is a bite now.
  EXPECT_EQ(HoleCells(Board({". . 1 . . 1 1 .", ". 1 1 . . . 1 1", ". 1 1 . . . 1 1", ". . 1 1 1 1 1 ."})), 0);
  // An obstacle is no hole, and a notch in the edge is outside.
  EXPECT_EQ(HoleCells(Board({". . 1 1 1 1 1 .", ". 1 1 # # # 1 1", ". 1 1 # # # 1 1", ". . 1 1 1 1 1 ."})), 0);
  EXPECT_EQ(HoleCells(Board({"1 1 . 1 1", "1 1 1 1 1"})), 0);
  EXPECT_EQ(FillNotches(kRing), kRing);
}

TEST(OutlineTest, FillingDentsStraightensAStaircaseAndKeepsObstacles) {
  Grid stairs = kStaircase;
  stairs.Set(2, 4, -1);
  const Grid straight = FillNotches(stairs);
  const EdgeMeasure m = MeasureEdge(straight);
  EXPECT_EQ(m.notches, 0);
  EXPECT_EQ(m.cells, MeasureEdge(stairs).cells + 3);
  EXPECT_FALSE(IsRagged(m));
  // The slant is now a lattice line: the parallelogram-like shape with up triangles down its left side.
  EXPECT_EQ(OutlineKey(straight), OutlineKey(Board({". . 1 1 1 1 1", ". 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1"})));
  int obstacles = 0;
  for (int v : straight.cells) obstacles += v == -1;
  EXPECT_EQ(obstacles, 1);
}

TEST(OutlineTest, LikenessIgnoresSizeAndTurningButNotShape) {
  const Silhouette hook = MakeSilhouette(kHook);
  for (const Grid* same : {&kHookLeftRight, &kHookMoved, &kHookTurned60, &kHookTurned120, &kHookMirroredTurned})
    EXPECT_NEAR(Likeness(hook, MakeSilhouette(*same)), 1.0, 1e-9);
  EXPECT_GE(Likeness(MakeSilhouette(kTriangle3), MakeSilhouette(kTriangle4)), kFamilyLikeness);
  EXPECT_LT(Likeness(MakeSilhouette(kTriangle4), MakeSilhouette(kStrip15)), kFamilyLikeness);
  EXPECT_LT(Likeness(MakeSilhouette(kTriangle4), MakeSilhouette(kHexagram)), kFamilyLikeness);

  FamilyBook book;
  EXPECT_EQ(book.Add(MakeSilhouette(kTriangle3), 0), 0);
  EXPECT_EQ(book.Add(MakeSilhouette(kStrip15), 1), 1);
  EXPECT_EQ(book.Add(MakeSilhouette(kTriangle4), 2), 0);
  EXPECT_EQ(book.SizeOf(0), 2);
  EXPECT_EQ(book.FounderLevel(1), 1);
}

}  // namespace
}  // namespace pim::levelgen
