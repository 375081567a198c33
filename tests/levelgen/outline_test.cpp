// Outlines: keys through mirror images, edge measures and the raggedness rule, straightening, likeness.
#include "lib/outline.h"

#include <gtest/gtest.h>

#include "boards.h"
#include "lib/likeness.h"

namespace pim::levelgen {
namespace {

using testing::Board;

// Four cells in a row with one hanging below the first: no mirror symmetry of its own.
const Grid kHook = Board({"1 1 1 1", "1 . . ."});
const Grid kHookLeftRight = Board({". 1 1 1 1", ". . . . 1"});
const Grid kHookTopBottom = Board({"1 . . .", "1 1 1 1"});
// The hook one row down and one column right: the same outline moved.
const Grid kHookMoved = Board({". . . . .", ". 1 1 1 1", ". 1 . . ."});

const Grid kHexagon = Board({"1 1 1", "1 1 1"});
const Grid kTriangle3 = Board({". . 1 . .", ". 1 1 1 .", "1 1 1 1 1"});
const Grid kTriangle4 = Board({". . . . 1 . . .", ". . . 1 1 1 . .", ". . 1 1 1 1 1 .", ". 1 1 1 1 1 1 1"});
const Grid kHexagram = Board({". . 1 . .", "1 1 1 1 1", "1 1 1 1 1", ". . 1 . ."});
// A slant drawn as a staircase of down triangles: a tooth and a one-cell dent per step.
const Grid kStaircase = Board({". . . 1 1 1 1", ". . 1 1 1 1 1", ". 1 1 1 1 1 1", "1 1 1 1 1 1 1"});
const Grid kStrip15 = Board({"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"});

TEST(OutlineTest, MirrorImagesShareAPictureButNotAnOutline) {
  EXPECT_EQ(OutlineKey(kHook), OutlineKey(kHookMoved));
  for (const Grid* mirror : {&kHookLeftRight, &kHookTopBottom}) {
    EXPECT_NE(OutlineKey(kHook), OutlineKey(*mirror));
    EXPECT_EQ(PictureKey(kHook), PictureKey(*mirror));
  }
  EXPECT_NE(PictureKey(kHook), PictureKey(kHexagon));
  // Colours and obstacles do not change the outline.
  EXPECT_EQ(OutlineKey(Board({"2 2 # 3", "2 . . ."})), OutlineKey(kHook));
}

TEST(OutlineTest, EdgeMeasuresAndTheRaggednessRule) {
  struct Case {
    const char* name;
    Grid board;
    int boundary, teeth, notches;
    bool ragged;
  };
  const std::vector<Case> cases = {
      {"hexagon", kHexagon, 6, 0, 0, false},
      {"triangle", kTriangle3, 9, 3, 0, false},
      {"six-pointed star", kHexagram, 12, 6, 0, false},
      {"staircase", kStaircase, 16, 4, 3, true},
      {"thin strip", kStrip15, 17, 2, 0, true},
  };
  for (const Case& c : cases) {
    const EdgeMeasure m = MeasureEdge(c.board);
    EXPECT_EQ(m.boundary, c.boundary) << c.name;
    EXPECT_EQ(m.teeth, c.teeth) << c.name;
    EXPECT_EQ(m.notches, c.notches) << c.name;
    EXPECT_EQ(IsRagged(m), c.ragged) << c.name << ": " << RaggedReason(m);
  }
  EXPECT_NE(RaggedReason(MeasureEdge(kStaircase)).find("3 one-cell dents (at most 2)"), std::string::npos);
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
  EXPECT_NEAR(Likeness(hook, MakeSilhouette(kHookLeftRight)), 1.0, 1e-9);
  EXPECT_NEAR(Likeness(hook, MakeSilhouette(kHookMoved)), 1.0, 1e-9);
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
