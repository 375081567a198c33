// The exact-cover solver on small hand-made boards.
#include "rules/solver.h"

#include <gtest/gtest.h>

namespace pim {
namespace {

CellGrid Row(std::vector<int> values) {
  const int cols = static_cast<int>(values.size());
  return CellGrid::From(1, cols, std::move(values));
}

TEST(SolverTest, CountsSolutionsOfLevelBoards) {
  struct Case {
    const char* name;
    CellGrid board;
    int solutions;
  };
  const std::vector<Case> cases = {
      // Up-down-up and down-up-down strips cannot trade places.
      {"unique", Row({1, 1, 1, 2, 2, 2}), 1},
      // Two strips of one shape swap.
      {"pieces swap", Row({1, 1, 1, 1, 2, 2, 2, 2}), 2},
      // The same swap across an obstacle, which no piece may cover.
      {"across an obstacle", Row({1, 1, 1, -1, 2, 2, 2}), 2},
      // A three-row board whose pieces interlock one way only.
      {"interlocked", CellGrid::From(2, 5, {1, 1, 1, 2, 2, 3, 3, 3, 2, 2}), 1},
  };
  for (const Case& c : cases) {
    Solver solver(c.board);
    const SolveResult result = solver.Solve(2);
    EXPECT_TRUE(result.valid) << c.name;
    EXPECT_EQ(result.solutions, c.solutions) << c.name;
    ASSERT_EQ(result.first.size(), static_cast<size_t>(solver.PieceCount())) << c.name;
    for (const Placement& p : result.first) {
      EXPECT_EQ((p.row + p.col) % 2, 0) << c.name << ": a piece anchored on a down cell";
    }
  }
}

TEST(SolverTest, ObstacleCellsAreNeverCovered) {
  Solver solver(Row({1, 1, 1, -1, 2, 2, 2}));
  const SolveResult result = solver.Solve(2);
  ASSERT_EQ(result.first.size(), 2u);
  for (const Placement& p : result.first) EXPECT_TRUE(p.col == 0 || p.col == 4) << p.col;
}

TEST(SolverTest, NoSolutionWhenAPieceFitsNowhere) {
  // The board is up-down-up; the piece is down-up-down and may only move by orientation-keeping steps.
  Solver solver(Row({1, 1, 1}), {{{0, 1}, {0, 2}, {0, 3}}});
  const SolveResult result = solver.Solve(2);
  EXPECT_TRUE(result.valid);
  EXPECT_EQ(result.solutions, 0);
  EXPECT_EQ(solver.PlacementCount(), 0);
}

TEST(SolverTest, CountingStopsAtTheLimit) {
  // Four single-cell up pieces on four up cells: 24 solutions, but the search stops at 2.
  CellGrid board = Row({1, 0, 1, 0, 1, 0, 1});
  Solver solver(board, {{{0, 0}}, {{0, 2}}, {{0, 4}}, {{0, 6}}});
  EXPECT_EQ(solver.Solve(2).solutions, 2);
  EXPECT_EQ(solver.Solve(30).solutions, 24);
}

TEST(SolverTest, ForcedBoardsNeedNoBranchPoints) {
  Solver forced(Row({1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(Solver::Difficulty(forced.Solve(2)), 0);
  Solver open(Row({1, 0, 1, 0, 1, 0, 1}), {{{0, 0}}, {{0, 2}}, {{0, 4}}, {{0, 6}}});
  EXPECT_GT(Solver::Difficulty(open.Solve(30)), 0);
}

// Up cells alone never share an edge, so each is a piece of its own.
CellGrid Singles(int count) {
  CellGrid board(8, 40);
  for (int k = 0; k < count; ++k) board.Set(k / 20, 2 * (k % 20) + (k / 20) % 2, 1);
  return board;
}

// Full rows of 32 cells, and the first cells of one row more.
CellGrid Cells(int count) {
  CellGrid board(count / 32 + 1, 32);
  for (int k = 0; k < count; ++k) board.cells[static_cast<size_t>(k)] = 1;
  return board;
}

TEST(SolverTest, PosesBoardsUpToItsLimitsAndSaysPreciselyWhyNot) {
  struct Case {
    const char* name;
    CellGrid board;
    const char* refusal;  // empty: the board is posed
  };
  const std::vector<Case> cases = {
      {"only obstacles and holes", Row({0, -1, 0}), "no playable cells"},
      {"256 cells", Cells(256), ""},
      {"257 cells", Cells(257), "257 playable cells, more than 256"},
      {"64 pieces", Singles(64), ""},
      {"65 pieces", Singles(65), "65 pieces, more than 64"},
  };
  for (const Case& c : cases) {
    const SolveResult result = Solver(c.board).Solve(2);
    EXPECT_EQ(result.valid, std::string(c.refusal).empty()) << c.name;
    EXPECT_EQ(result.refusal, c.refusal) << c.name;
    if (result.valid) {
      EXPECT_GE(result.solutions, 1) << c.name;
    }
  }
  const SolveResult noPieces = Solver(Row({1, 1, 1}), {}).Solve(2);
  EXPECT_EQ(noPieces.refusal, "no pieces");
  const SolveResult emptyPiece = Solver(Row({1, 1, 1}), {{{0, 0}, {0, 1}, {0, 2}}, {}}).Solve(2);
  EXPECT_EQ(emptyPiece.refusal, "piece 1 has no cells");
}

// The editor's whole painting board, 10 × 20, cut into 40 strips of five cells: swapped strips of one
// shape make more than one solution, and the first one found covers every cell once.
TEST(SolverTest, SolvesTheWholePaintingBoardInFortyPieces) {
  CellGrid board(10, 20);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 20; ++c) board.Set(r, c, 1 + (r % 2) * 4 + c / 5);
  Solver solver(board);
  ASSERT_EQ(solver.PieceCount(), 40);
  const SolveResult result = solver.Solve(2);
  ASSERT_TRUE(result.valid) << result.refusal;
  EXPECT_EQ(result.solutions, 2);
  ASSERT_EQ(result.first.size(), 40u);
  // Each piece is anchored on the even row and column at or above-left of its cells, as the game cuts it.
  const std::vector<Region> regions = FindRegions(board);
  CellGrid covered(10, 20);
  for (const Placement& p : result.first) {
    const Region& region = regions[static_cast<size_t>(p.piece)];
    int r0 = 100, c0 = 100;
    for (const auto& [r, c] : region.cells) {
      r0 = std::min(r0, r - r % 2);
      c0 = std::min(c0, c - c % 2);
    }
    for (const auto& [r, c] : region.cells) {
      const int row = p.row + r - r0, col = p.col + c - c0;
      ASSERT_TRUE(covered.Inside(row, col));
      covered.Set(row, col, covered.At(row, col) + 1);
    }
  }
  for (int v : covered.cells) EXPECT_EQ(v, 1);
}

TEST(SolverTest, ANodeBudgetStopsTheSearchAndSaysSo) {
  const CellGrid board = Singles(8);
  const SolveResult stopped = Solver(board).Solve(1000, 3);
  EXPECT_TRUE(stopped.gaveUp);
  EXPECT_EQ(stopped.nodes, 3);
  EXPECT_FALSE(Solver(board).Solve(2, 1000).gaveUp);
}

}  // namespace
}  // namespace pim
