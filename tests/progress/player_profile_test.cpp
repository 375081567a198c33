// The player profile: defaults, wins, unlocks, coins, events and persistence.
#include "progress_fixture.h"

namespace pim {
namespace {

using test::ProgressTest;

TEST_F(ProgressTest, FirstLaunchDefaults) {
  EXPECT_EQ(profile->GetCoin(), 50);
  EXPECT_EQ(profile->GetStar(), 0);
  for (int group : {0, 1}) {
    for (int pack = 0; pack < 14; ++pack) EXPECT_EQ(profile->GetCompletedLevels(group, pack), 0);
  }
  EXPECT_EQ(profile->GetSoundState(), 1);
  EXPECT_EQ(profile->GetMusicState(), 1);
  EXPECT_EQ(profile->GetNotiState(), 1);
  EXPECT_EQ(profile->GetTotalWinCount(), 0);
  EXPECT_FALSE(profile->IsClassicPackUnlocked(0)) << "the screen flow unlocks the first pack";
  profile->SetClassicPackUnlocked(0);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(0));
  EXPECT_FALSE(profile->IsPremiumPackUnlocked(0));
}

TEST_F(ProgressTest, WinsEarnAStarOnlyTheFirstTime) {
  struct Case {
    int countBefore, levelWon, starsGained, countAfter;
  };
  const Case cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {5, 5, 1, 6}, {6, 3, 0, 6}, {79, 79, 1, 80}};
  int stars = Count("StarChanged");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.countBefore << " won " << c.levelWon);
    profile->SetCompletedLevels(0, 2, 0, c.countBefore);
    int starBefore = profile->GetStar();
    int eventsBefore = *counters[stars];
    profile->OnLevelComplete(0, 2, c.levelWon);
    EXPECT_EQ(profile->GetStar() - starBefore, c.starsGained);
    EXPECT_EQ(*counters[stars] - eventsBefore, c.starsGained) << "one StarChanged per star, none for replays";
    EXPECT_EQ(profile->GetCompletedLevels(0, 2), c.countAfter);
  }
}

TEST_F(ProgressTest, CoinsRaiseOneEventPerChangeAndWinsRaiseNone) {
  int coins = Count("CoinChanged");
  int stars = Count("StarChanged");
  profile->AddCoin(25);
  profile->UseCoin(30);
  profile->AddWinCount(1);
  EXPECT_EQ(*counters[coins], 2);
  EXPECT_EQ(*counters[stars], 0);
  EXPECT_EQ(profile->GetCoin(), 45);
  EXPECT_EQ(profile->GetTotalWinCount(), 1);
  profile->SetCoin(20);
  profile->UseCoin(30);  // the balance is the caller's to check
  EXPECT_EQ(profile->GetCoin(), -10);
}

TEST_F(ProgressTest, FinishingAClassicPackUnlocksTheNextForGood) {
  profile->SetCompletedLevels(0, 2, 0, 79);
  EXPECT_FALSE(profile->IsClassicPackUnlocked(3));
  profile->OnLevelComplete(0, 2, 79);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(3));
  EXPECT_EQ(store->GetInt("unlocked-classic-3", 0), 1);
  profile->SetCompletedLevels(0, 2, 0, 10);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(3)) << "an unlock is never revoked";
}

TEST_F(ProgressTest, UnlockKeysCountOnlyWhenTheyHoldExactlyOne) {
  for (int stored : {0, 2, -1, 100}) {
    store->SetInt("unlocked-classic-5", stored);
    store->SetInt("unlocked-1", stored);
    EXPECT_FALSE(profile->IsClassicPackUnlocked(5)) << stored;
    EXPECT_FALSE(profile->IsPremiumPackUnlocked(1)) << stored;
  }
  profile->SetPremiumPackUnlocked(1);
  EXPECT_TRUE(profile->IsPremiumPackUnlocked(1));
  EXPECT_EQ(store->GetInt("unlocked-1", 0), 1);
}

TEST_F(ProgressTest, EveryValuePersistsAcrossReopening) {
  profile->AddCoin(100);
  Reopen();
  profile->AddStar(3);
  Reopen();
  profile->OnLevelComplete(1, 3, 0);
  Reopen();
  profile->SetSoundState(0);
  profile->SetMusicState(0);
  profile->SetNotiState(0);
  Reopen();
  profile->AddWinCount(2);
  profile->SetLastPackagePlayed(1, 3);
  profile->AddGiftBoxCount();
  profile->SetClassicPackUnlocked(4);
  profile->SetPremiumPackUnlocked(2);
  Reopen();
  EXPECT_EQ(profile->GetCoin(), 150);
  EXPECT_EQ(profile->GetStar(), 4);
  EXPECT_EQ(profile->GetCompletedLevels(1, 3), 1);
  EXPECT_EQ(profile->GetSoundState(), 0);
  EXPECT_EQ(profile->GetMusicState(), 0);
  EXPECT_EQ(profile->GetNotiState(), 0);
  EXPECT_EQ(profile->GetTotalWinCount(), 2);
  EXPECT_EQ(profile->GetLastGroupPlayed(), 1);
  EXPECT_EQ(profile->GetLastPackagePlayed(), 3);
  EXPECT_EQ(profile->GetGiftBoxCount(), 1);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(4));
  EXPECT_TRUE(profile->IsPremiumPackUnlocked(2));
  // The stored form later versions must read: the keys and plain integers.
  EXPECT_EQ(store->GetInt("coin", 0), 150);
  EXPECT_EQ(store->GetInt("1-3", 0), 1);
  EXPECT_EQ(store->GetInt("LastPackageID", 0), 3);
  profile->SetGiftBoxCount(7);
  EXPECT_EQ(profile->GetGiftBoxCount(), 0) << "setting the gift box count resets it";
}

}  // namespace
}  // namespace pim
