// The exact-cover solver on small hand-made boards.
#include "puzzle/solver.h"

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

TEST(SolverTest, RefusesBoardsWithoutPieces) {
  Solver solver(Row({0, -1, 0}));
  EXPECT_FALSE(solver.Solve(2).valid);
}

}  // namespace
}  // namespace pim
