// The rules of a level in play on the plain play state: placing, lifting, hints, restart.
#include "rules/play_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/random.h"

namespace pim {
namespace {

// Plays levels on PlayState alone and checks that pieces, board flags and the hand stay in step.
// FromBoard cuts the cells into pieces that start in storage, and Place, Lift and Stow then move
// them between storage, board and hand. Each move reports whether it happened, and a refused one
// must leave the state as it was. Fixed cases cover the single rules, and a long random walk
// compares the state after each step with a recount made from the pieces.
TriGrid Cells(int width, int height, std::vector<int> cells) {
  TriGrid g;
  g.LoadCells(width, height, cells);
  return g;
}

// row 0: 1 1 1 2 2 2
// row 1: 3 3 3 -1 4 4
// Pieces: 0 colour 1 at (0, 0); 1 colour 2 at (0, 2), column 0 empty; 2 colour 3 at (0, 0), row 0
// empty; 3 colour 4 at (0, 4), row 0 empty.
PlayState FourPieces() { return PlayState::FromBoard(Cells(6, 2, {1, 1, 1, 2, 2, 2, 3, 3, 3, -1, 4, 4})); }

// A snapshot of where each piece is, so that one comparison shows whether a move disturbed any of
// them.
std::vector<PieceSpot> Spots(const PlayState& s) {
  std::vector<PieceSpot> spots;
  for (int i = 0; i < s.pieceCount(); ++i) spots.push_back(s.piece(i).spot);
  return spots;
}

TEST(PlayStateTest, ALevelStartsWithEveryPieceInStorageAndNothingCovered) {
  const PlayState s = FourPieces();
  ASSERT_EQ(s.pieceCount(), 4);
  const GridPos solutions[] = {{0, 0}, {0, 2}, {0, 0}, {0, 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.piece(i).color, i + 1);
    EXPECT_EQ(s.piece(i).solution, solutions[i]);
    EXPECT_EQ(s.piece(i).spot, PieceSpot::Storage);
  }
  // Grid2D takes rows before columns, the reverse of the width and height given to Cells.
  EXPECT_EQ(s.board().m_Flag, Grid2D<bool>(2, 6, false));
  EXPECT_FALSE(s.IsFull());
  EXPECT_EQ(s.lifted(), -1);
}

// The corner may lie off the board as long as the filled cells do not. Piece 3 has an empty row 0,
// so at (-1, 1) it covers (0, 1) and (0, 2). At (0, 2) it would cover (1, 2) and the obstacle at
// (1, 3).
TEST(PlayStateTest, APieceGoesOnlyOntoFreePlayableCellsWithItsCornerOnAnUpCell) {
  struct Case {
    const char* what;
    int piece;
    GridPos at;
    bool fits;
  };
  // Piece 1 already sits on (0, 3) … (0, 5).
  const Case cases[] = {
      {"free cells", 0, {0, 0}, true},
      {"its own solution", 3, {0, 4}, true},
      {"cells of another colour", 3, {-1, 1}, true},
      {"over a placed piece", 0, {0, 2}, false},
      {"over the obstacle", 0, {1, 1}, false},
      {"over the obstacle, one cell of it", 3, {0, 2}, false},
      {"past the right edge", 3, {0, 6}, false},
      {"above the board", 0, {-2, 0}, false},
      {"corner on a down cell", 3, {0, 1}, false},
      {"a piece already on the board", 1, {0, 2}, false},
      {"no such piece", 4, {0, 0}, false},
      {"no such piece, below zero", -1, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState s = FourPieces();
    ASSERT_TRUE(s.Place(1, {0, 2}));
    // Copies taken before the attempt, since board() shows the live state and could not reveal a
    // change afterwards.
    const Grid2D<bool> flags = s.board().m_Flag;
    const std::vector<PieceSpot> spots = Spots(s);
    // Asked before Place, because a successful move covers the cells and would change the answer.
    EXPECT_EQ(s.CanPlace(c.piece, c.at), c.fits);
    EXPECT_EQ(s.Place(c.piece, c.at), c.fits);
    if (c.fits) {
      EXPECT_EQ(s.piece(c.piece).spot, PieceSpot::Board);
      EXPECT_EQ(s.piece(c.piece).at, c.at);
    } else {
      EXPECT_EQ(s.board().m_Flag, flags) << "a refused move changes nothing";
      EXPECT_EQ(Spots(s), spots);
    }
  }
}

TEST(PlayStateTest, LiftingFreesTheCellsAtOnceAndOnlyOnePieceIsInTheHand) {
  PlayState s = FourPieces();
  ASSERT_TRUE(s.Place(0, {0, 0}));
  ASSERT_TRUE(s.Lift(0));
  EXPECT_EQ(s.piece(0).spot, PieceSpot::Lifted);
  EXPECT_EQ(s.lifted(), 0);
  EXPECT_EQ(s.board().m_Flag, Grid2D<bool>(2, 6, false));
  EXPECT_FALSE(s.Lift(1)) << "one piece in the hand";
  // A piece already in the hand cannot be lifted a second time.
  EXPECT_FALSE(s.Lift(0));
  // Placing takes the piece straight from the hand, which is then empty again.
  EXPECT_TRUE(s.Place(0, {0, 0}));
  EXPECT_EQ(s.lifted(), -1);
  // Lifting also works from storage, where there are no board cells to free.
  EXPECT_TRUE(s.Lift(1));
  EXPECT_TRUE(s.Stow(1));
  EXPECT_EQ(s.lifted(), -1);
  EXPECT_TRUE(s.Stow(0)) << "straight from the board";
  EXPECT_EQ(s.board().m_Flag, Grid2D<bool>(2, 6, false));
  // The piece is in storage by now, so stowing it again is a refused move.
  EXPECT_FALSE(s.Stow(0));
  EXPECT_EQ(Spots(s), std::vector<PieceSpot>(4, PieceSpot::Storage));
}

TEST(PlayStateTest, TheBoardIsFullWhenEveryPlayableCellIsCovered) {
  PlayState s = FourPieces();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(s.IsFull());
    ASSERT_TRUE(s.Place(i, s.piece(i).solution));
  }
  EXPECT_TRUE(s.IsFull()) << "the obstacle needs no piece";
  ASSERT_TRUE(s.Lift(3));
  EXPECT_FALSE(s.IsFull());
}

TEST(PlayStateTest, HintsPassOverHintedPiecesAndPiecesInPlaceAndOutliveARestart) {
  PlayState s = FourPieces();
  // Piece 3 covers (0, 1) and (0, 2) here, which leaves (0, 3) to (0, 5) free for piece 1.
  ASSERT_TRUE(s.Place(3, {-1, 1}));  // on colour 1: on the board, not in place
  ASSERT_TRUE(s.Place(1, {0, 2}));   // in place
  EXPECT_FALSE(s.IsInPlace(3));
  EXPECT_TRUE(s.IsInPlace(1));
  EXPECT_EQ(s.NextHint(), 0);
  EXPECT_EQ(s.NextHint(), 0) << "asking marks nothing";
  // Piece 1 is passed over because it is in place. Piece 3 is on the board but on the wrong
  // colour, so it still gets a hint, and -1 means that none is left.
  const int order[] = {0, 2, 3, -1, -1};
  for (int expected : order) EXPECT_EQ(s.Hint(), expected);

  s.Restart();
  EXPECT_EQ(Spots(s), std::vector<PieceSpot>(4, PieceSpot::Storage));
  EXPECT_EQ(s.board().m_Flag, Grid2D<bool>(2, 6, false));
  // The hints were paid for: only the piece that was in place, now back in storage, is left to hint.
  for (int i : {0, 2, 3}) EXPECT_TRUE(s.piece(i).hinted) << i;
  // Piece 1 never received a hint. It was skipped for being in place, and the restart put it back
  // in storage.
  EXPECT_EQ(s.Hint(), 1);
  EXPECT_EQ(s.NextHint(), -1);
}

// Twin regions of one colour and shape: either piece is in place on either region.
TEST(PlayStateTest, APieceOnCellsOfItsColourIsInPlaceWhereverItsTwinBelongs) {
  PlayState s = PlayState::FromBoard(Cells(6, 1, {5, 5, 0, 0, 5, 5}));
  ASSERT_EQ(s.pieceCount(), 2);
  ASSERT_TRUE(s.Place(0, s.piece(1).solution));
  EXPECT_TRUE(s.IsInPlace(0));
  // Piece 0 was never hinted and lies on its twin's cells, yet it counts as in place, so the next
  // hint goes to piece 1.
  EXPECT_EQ(s.NextHint(), 1);
  ASSERT_TRUE(s.Place(1, s.piece(0).solution));
  EXPECT_EQ(s.NextHint(), -1);
}

// Whatever the order of moves, what the board says is covered is what the pieces on it cover.
TEST(PlayStateTest, AnyOrderOfMovesAgreesWithAFreshRecountOfTheBoard) {
  // Eight pieces around two obstacles; colour 3 comes in two regions.
  const TriGrid cells = Cells(9, 4, {0, 1, 1, 1, 2, 2, 3, 3, 3, 0, 4, 4, -1, 2, 5, 5, 3, 0,
                                     0, 6, 6, 7, 7, 5, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    PlayState s = PlayState::FromBoard(cells);
    // A reference, so it shows the board after each move without being fetched again.
    const TriGrid& b = s.board();
    ASSERT_EQ(s.pieceCount(), 8);
    // Fixed seeds make a failing walk repeatable, and the trace above names the seed.
    Rng rng(seed);
    int placed = 0, full = 0;
    for (int step = 0; step < 3000; ++step) {
      // The range starts below the first index and reaches past the last, so the moves are also
      // tried with pieces that do not exist.
      const int i = rng.Range(-1, s.pieceCount() + 1);
      const Grid2D<bool> flagsBefore = b.m_Flag;
      const std::vector<PieceSpot> spotsBefore = Spots(s);
      bool changed = false;
      // One value each goes to lifting, stowing and restarting, 3 to 8 to placing at the solution,
      // and the rest to placing anywhere.
      const int move = rng.Range(0, 20);
      if (move == 0) {
        changed = s.Lift(i);
      } else if (move == 1) {
        changed = s.Stow(i);
      } else if (move == 2) {
        // A second draw makes restarts rarer still. Each one empties the board, and frequent ones
        // would keep it from filling up.
        if (rng.Chance(20)) {
          s.Restart();
          changed = true;
        }
      } else if (move < 9) {
        // Toward the solution, as a player who knows it: the board fills now and then.
        changed = s.Place(i, i >= 0 && i < s.pieceCount() ? s.piece(i).solution : GridPos{});
      } else {
        // Anywhere on or beside the board, up cell or not.
        const GridPos at{rng.Range(-2, b.m_Height + 2), rng.Range(-2, b.m_Width + 2)};
        const bool may = s.CanPlace(i, at);
        changed = s.Place(i, at);
        EXPECT_EQ(changed, may);
      }
      // Refused moves must leave both the flags and the spots untouched. A restart counts as a
      // change even when there was nothing to clear.
      if (!changed) {
        ASSERT_EQ(b.m_Flag, flagsBefore) << "step " << step;
        ASSERT_EQ(Spots(s), spotsBefore) << "step " << step;
      }

      // Counts the pieces over each cell from their own positions, without using the flags that it
      // is there to check.
      Grid2D<int> count(b.m_Height, b.m_Width, 0);
      int inHand = 0;
      for (int k = 0; k < s.pieceCount(); ++k) {
        const PlayPiece& p = s.piece(k);
        if (p.spot == PieceSpot::Lifted) {
          ++inHand;
          ASSERT_EQ(s.lifted(), k);
        }
        // A lifted or stored piece covers nothing, whatever its last position was.
        if (p.spot != PieceSpot::Board) continue;
        ++placed;
        for (int r = 0; r < p.shape.m_Height; ++r)
          for (int c = 0; c < p.shape.m_Width; ++c)
            if (p.shape.At(r, c) > 0) {
              ASSERT_TRUE(b.InUse(p.at.row + r, p.at.col + c)) << "step " << step;
              ++count.at(p.at.row + r, p.at.col + c);
            }
      }
      ASSERT_LE(inHand, 1);
      // Together with the check in the loop above, this ties lifted() to the spots in both
      // directions: it names the piece in the hand, or is -1 when there is none.
      if (inHand == 0) {
        ASSERT_EQ(s.lifted(), -1);
      }
      // Full until a playable cell without a piece turns up. Obstacles and holes have values below
      // 1 and do not count against it.
      bool covered = true;
      for (int r = 0; r < b.m_Height; ++r) {
        for (int c = 0; c < b.m_Width; ++c) {
          ASSERT_LE(count.at(r, c), 1) << "two pieces on " << r << "," << c << " at step " << step;
          if (count.at(r, c) == 1) {
            ASSERT_GE(b.m_Map.at(r, c), 1) << "a piece on no cell";
          }
          // The flag must match in both directions, so a flag left behind by a removed piece fails
          // just as a missing one does.
          ASSERT_EQ(b.m_Flag.at(r, c), count.at(r, c) == 1) << r << "," << c << " at step " << step;
          if (b.m_Map.at(r, c) >= 1 && count.at(r, c) == 0) covered = false;
        }
      }
      ASSERT_EQ(s.IsFull(), covered) << "step " << step;
      full += covered ? 1 : 0;
    }
    // This total adds up the pieces on the board after each step, not the successful Place calls.
    // Both bounds make sure that the walk really reached crowded and full boards, since the checks
    // above would also pass on an empty one.
    EXPECT_GT(placed, 1000) << "the walk placed pieces";
    EXPECT_GT(full, 0) << "the walk filled the board at least once";
  }
}

}  // namespace
}  // namespace pim
