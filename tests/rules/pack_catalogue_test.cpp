// The pack catalogue tables and the lookups derived from them.
#include "rules/pack_catalogue.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace pim {
namespace {

// Pins the pack tables and the lookups by group and pack number. Group 0 is the basic table with
// packs 0 to 13, and group 1 the premium one with packs 0 to 3. Unknown numbers give a fallback
// value and a log entry.
TEST(PackCatalogueTest, TablesHoldEveryPackWithItsLevelsAndPrices) {
  ASSERT_EQ(kBasicPackages.size(), 14u);
  ASSERT_EQ(kPremiumPackages.size(), 4u);
  for (const PackageInfo& p : kBasicPackages) {
    EXPECT_EQ(p.totalLevels, 80);
    EXPECT_FALSE(p.isLocked);
    EXPECT_EQ(p.coinNeedToUnlock, 0);
  }
  EXPECT_EQ(kBasicPackages[4].name, "Classic F");
  EXPECT_EQ(kBasicPackages[13].name, "Classic O");
  for (std::size_t i = 0; i < kPremiumPackages.size(); ++i) {
    EXPECT_EQ(kPremiumPackages[i].totalLevels, 80);
    EXPECT_TRUE(kPremiumPackages[i].isLocked);
    // Prices rise by 100 with the position in the table: 100, 200, 300 and 400.
    EXPECT_EQ(kPremiumPackages[i].coinNeedToUnlock, 100 * static_cast<int>(i + 1));
  }
}

TEST(PackCatalogueTest, StorageWidthAndPieceCounts) {
  EXPECT_EQ(StorageWidthForPack(2), 32);
  EXPECT_EQ(StorageWidthForPack(3), 28);
  EXPECT_EQ(StorageWidthForPack(5), 35);
  struct Case {
    int group, pack, min, max;
  };
  for (Case c : {Case{0, 0, 3, 5}, Case{0, 1, 5, 5}, Case{0, 12, 10, 11}, Case{1, 2, 4, 6}}) {
    EXPECT_EQ(PieceCountRange(c.group, c.pack), std::make_pair(c.min, c.max)) << c.group << "-" << c.pack;
  }
}

TEST(PackCatalogueTest, UnknownPacksAreReported) {
  CaptureLogSink log;
  EXPECT_EQ(PieceCountRange(1, 4), std::make_pair(0, 0));
  EXPECT_EQ(FindPackage(2, 0), nullptr);
  // Pack 14 is one past the last basic pack and falls back to a width of 32. Its message starts
  // differently, so the count of "No pack" below stays at the two earlier lookups.
  EXPECT_EQ(StorageWidthForPack(14), 32);
  EXPECT_EQ(log.Count("No pack"), 2);
  EXPECT_TRUE(log.ContainsError("No storage width for pack 14"));
}

}  // namespace
}  // namespace pim
