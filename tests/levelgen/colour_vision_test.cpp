// Colour distances as a colour-blind player sees them, and the touching rule they ask for.
#include "lib/colour_vision.h"

#include <gtest/gtest.h>

#include "art/palette.h"
#include "lib/colour_plan.h"

namespace pim::levelgen {
namespace {

TEST(ColourVisionTest, Ciede2000MatchesPublishedPairs) {
  struct Case {
    Lab x, y;
    double distance;
  };
  // From the worked pairs published with the formula: a blue, a grey, a large step, a green, and two
  // pairs across the hue angle's wrap, whose mean hue takes the other branch.
  const std::vector<Case> cases = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Ciede2000(c.x, c.y), c.distance, 1e-4) << c.distance;
    EXPECT_NEAR(Ciede2000(c.y, c.x), c.distance, 1e-4) << c.distance;
  }
}

TEST(ColourVisionTest, ThePalettesClosePairsAsEachVisionSeesThem) {
  struct Case {
    int a, b;
    Vision vision;
    double distance;
  };
  // 8 violet, 9 pink, 7 indigo, 1 orange, 4 green, 3 lime, 2 yellow.
  const std::vector<Case> cases = {
      {8, 9, Vision::kProtanopia, 8.2},  {1, 4, Vision::kProtanopia, 8.6}, {7, 9, Vision::kProtanopia, 12.6},
      {1, 9, Vision::kTritanopia, 8.9},  {2, 3, Vision::kProtanopia, 2.9}, {1, 4, Vision::kNormal, 51.1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SeenDistance(Palette::Piece(c.a), Palette::Piece(c.b), c.vision), c.distance, 0.05)
        << ColourName(c.a) << "/" << ColourName(c.b) << " under " << VisionName(c.vision);
}

// The rule follows the palette: a pair that some dichromat sees within 10 units never touches, and
// neither do the borderline indigo and pink.
TEST(ColourVisionTest, EveryPairSeenCloseIsKeptApart) {
  const std::vector<ClosePair> close = ClosePalettePairs(10);
  ASSERT_FALSE(close.empty());
  for (const ClosePair& p : close)
    EXPECT_TRUE(Confusable(p.a, p.b)) << ColourName(p.a) << "/" << ColourName(p.b) << " " << p.distance << " under "
                                      << VisionName(p.vision);
  EXPECT_TRUE(Confusable(7, 9));
}

}  // namespace
}  // namespace pim::levelgen
