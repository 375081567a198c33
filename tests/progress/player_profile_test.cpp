// The player profile: defaults, wins, unlocks, coins, events and persistence.
#include <climits>

#include "platform/base/log.h"
#include "platform/io/memory_settings_store.h"
#include "progress_fixture.h"

namespace pim {
namespace {

using test::ProgressTest;

// A store whose writes to one key fail, as a full disk fails the write that needs a new page; it counts
// the writes it is asked for.
class FailingKeyStore : public SettingsStore {
 public:
  // The key whose writes are refused. Left empty it matches none of the profile's keys, and the
  // store then serves as a plain write counter.
  std::string poisoned;
  // Counts sets and deletes as they are asked for, refused ones included; reads and transaction
  // calls are not counted.
  int writes = 0;
  int GetInt(std::string_view key, int def) const override { return m_Inner.GetInt(key, def); }
  std::string GetString(std::string_view key, std::string_view def) const override { return m_Inner.GetString(key, def); }
  bool HasKey(std::string_view key) const override { return m_Inner.HasKey(key); }
  // A refused write stops at `Allowed` and never reaches the inner store, so the old value stays
  // readable.
  bool SetInt(std::string_view key, int v) override { return Allowed(key) && m_Inner.SetInt(key, v); }
  bool SetString(std::string_view key, std::string_view v) override { return Allowed(key) && m_Inner.SetString(key, v); }
  bool DeleteKey(std::string_view key) override { return Allowed(key) && m_Inner.DeleteKey(key); }
  void BeginTransaction() override { m_Inner.BeginTransaction(); }
  // One refused write fails the whole transaction: the writes that did get through are rolled back
  // with it. The flag is cleared here, so the next transaction starts fresh and can succeed.
  bool CommitTransaction() override {
    if (!m_Failed) return m_Inner.CommitTransaction();
    m_Failed = false;
    m_Inner.RollbackTransaction();
    return false;
  }
  void RollbackTransaction() override { m_Inner.RollbackTransaction(); }
  bool ReadAll(SettingsValues& out) const override { return m_Inner.ReadAll(out); }

 private:
  // Every set and delete passes through here first. A refusal is remembered in `m_Failed` until
  // the commit, since the caller may ignore the failed write itself.
  bool Allowed(std::string_view key) {
    ++writes;
    if (key != poisoned) return true;
    m_Failed = true;
    return false;
  }
  MemorySettingsStore m_Inner;
  bool m_Failed = false;
};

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
  // Levels count from 0, so a win is new when its index equals the count before it: with 5 done,
  // level 5 is the sixth and makes 6. With 6 done, level 3 is a replay and changes nothing. Level
  // 79 is the last and fills the pack at 80.
  const Case cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {5, 5, 1, 6}, {6, 3, 0, 6}, {79, 79, 1, 80}};
  int stars = Count(events::kStarChanged);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.countBefore << " won " << c.levelWon);
    profile->SetCompletedLevels(0, 2, 0, c.countBefore);
    int starBefore = profile->GetStar();
    // `Count` returned an index into `counters`, and the tally runs on through all the cases, so
    // each case compares against its own starting point.
    int eventsBefore = *counters[stars];
    profile->OnLevelComplete(0, 2, c.levelWon);
    EXPECT_EQ(profile->GetStar() - starBefore, c.starsGained);
    EXPECT_EQ(*counters[stars] - eventsBefore, c.starsGained) << "one StarChanged per star, none for replays";
    EXPECT_EQ(profile->GetCompletedLevels(0, 2), c.countAfter);
  }
}

TEST_F(ProgressTest, CoinsRaiseOneEventPerChangeAndWinsRaiseNone) {
  int coins = Count(events::kCoinChanged);
  int stars = Count(events::kStarChanged);
  profile->AddCoin(25);
  profile->UseCoin(30);
  profile->AddWinCount(1);
  // One event for `AddCoin` and one for `UseCoin`, while the win count raises neither kind. The
  // balance is 50 + 25 - 30 = 45.
  EXPECT_EQ(*counters[coins], 2);
  EXPECT_EQ(*counters[stars], 0);
  EXPECT_EQ(profile->GetCoin(), 45);
  EXPECT_EQ(profile->GetTotalWinCount(), 1);
  profile->SetCoin(20);
  profile->UseCoin(30);  // the caller checks the balance; the profile never stores it below 0
  EXPECT_EQ(profile->GetCoin(), 0);
}

TEST_F(ProgressTest, FinishingAClassicPackUnlocksTheNextForGood) {
  // A count of 79 is one short of the pack's 80, so the next pack stays locked until level index
  // 79 is won.
  profile->SetCompletedLevels(0, 2, 0, 79);
  EXPECT_FALSE(profile->IsClassicPackUnlocked(3));
  profile->OnLevelComplete(0, 2, 79);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(3));
  EXPECT_EQ(store->GetInt("unlocked-classic-3", 0), 1);
  // The unlock has its own key in the store, so lowering the count that earned it leaves it in
  // place.
  profile->SetCompletedLevels(0, 2, 0, 10);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(3)) << "an unlock is never revoked";
}

TEST_F(ProgressTest, AnUnlockAlreadyHeldIsNotWrittenAgain) {
  FailingKeyStore counting;
  // The profile now reads and writes through this local store. The fixture's store has to be put
  // back before the test ends, or the settings would keep a pointer to a destroyed object.
  Settings::SetStore(&counting);
  profile->SetClassicPackUnlocked(0);
  profile->SetCompletedLevels(0, 0, 0, 80);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(1)) << "finishing a pack unlocks the next";
  const int writes = counting.writes;
  // The three writes are the unlock of pack 0, its level count, and the unlock of pack 1 that the
  // full count brings.
  EXPECT_EQ(writes, 3);
  profile->SetClassicPackUnlocked(0);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(0));
  EXPECT_TRUE(profile->IsClassicPackUnlocked(1));
  EXPECT_EQ(counting.writes, writes) << "nothing changed, so nothing is committed";

  // A value that is not the unlock's is put right, as before.
  counting.SetInt("unlocked-classic-2", 7);
  // The check that skips a held unlock must compare with exactly 1. If it took any nonzero value
  // as held, the 7 would stay and the pack would read as locked.
  profile->SetClassicPackUnlocked(2);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(2));
  Settings::SetStore(store.get());
}

TEST_F(ProgressTest, UnlockKeysCountOnlyWhenTheyHoldExactlyOne) {
  // The flags are not read as "nonzero is true": 2, -1 and 100 are as locked as 0. Classic and
  // premium packs use different key prefixes, so both are tried.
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
  // This win adds one star to the three above, making 4, and one to the total win count.
  profile->OnLevelComplete(1, 3, 0);
  Reopen();
  profile->SetSoundState(0);
  profile->SetMusicState(0);
  profile->SetNotiState(0);
  Reopen();
  profile->AddWinCount(2);  // with the win above: 3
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
  EXPECT_EQ(profile->GetTotalWinCount(), 3);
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

TEST_F(ProgressTest, AWinWhoseProgressCantBeStoredStoresNoStarEither) {
  FailingKeyStore failing;
  Settings::SetStore(&failing);
  int stars = Count(events::kStarChanged);
  // The star's own key is left writable, so a star could be stored alone if the two writes did not
  // share a transaction.
  failing.poisoned = PlayerProfile::ProgressKey(0, 2);
  profile->OnLevelComplete(0, 2, 0);
  EXPECT_EQ(profile->GetStar(), 0);
  EXPECT_EQ(profile->GetCompletedLevels(0, 2), 0);
  EXPECT_EQ(*counters[stars], 0) << "nothing changed, so nothing is announced";

  failing.poisoned.clear();
  // The failed win left the count at 0, so level 0 is still the next new level and not a replay.
  profile->OnLevelComplete(0, 2, 0);
  EXPECT_EQ(profile->GetStar(), 1) << "the win that was lost earns its one star now";
  EXPECT_EQ(profile->GetCompletedLevels(0, 2), 1);
  EXPECT_EQ(*counters[stars], 1);
  Settings::SetStore(store.get());
}

TEST_F(ProgressTest, ABatchIsStoredWholeWithItsEventsOrDroppedWhole) {
  int coins = Count(events::kCoinChanged);
  // `SetCoin` raises no coin event, which is why the counter is still 0 inside the batch below.
  profile->SetCoin(150);
  {
    PlayerProfile::Batch unlock(*profile);
    profile->UseCoin(100);
    profile->SetClassicPackUnlocked(3);
    EXPECT_EQ(*counters[coins], 0) << "announced once stored";
    // The commit stores the payment and the unlock together and only then lets the held event out,
    // taking the counter from 0 to 1.
    EXPECT_TRUE(unlock.Commit());
  }
  EXPECT_EQ(*counters[coins], 1);
  {
    PlayerProfile::Batch claim(*profile);
    profile->AddCoin(20);
    profile->AddCoin(5);
    // The win's inner batch commits, but that stores nothing by itself: the outer batch decides.
    // Its star, level count and win go when `claim` is destroyed without a commit, along with the
    // 25 coins, and no event is raised for them.
    profile->OnLevelComplete(0, 0, 0);  // its own batch joins this one
    // Dropped without a commit.
  }
  EXPECT_EQ(*counters[coins], 1);
  // Reopening makes the checks read what was really stored: 150 - 100 = 50 coins, with nothing
  // left of the dropped batch.
  Reopen();
  EXPECT_EQ(profile->GetCoin(), 50);
  EXPECT_TRUE(profile->IsClassicPackUnlocked(3));
  EXPECT_EQ(profile->GetStar(), 0);
  EXPECT_EQ(profile->GetCompletedLevels(0, 0), 0);
}

TEST_F(ProgressTest, StoredNumbersOutOfRangeReadAsTheirDefaultWithOneLine) {
  struct Case {
    const char* key;
    int stored, read;
    int (PlayerProfile::*get)() const;
  };
  // `GetCompletedLevels` takes arguments and doesn't fit the `get` member pointer in `Case`, so it
  // is wrapped here and checked apart from the switches.
  auto progress = [](const PlayerProfile& p) { return p.GetCompletedLevels(0, 4); };
  CaptureLogSink log;
  store->SetInt("0-4", 5000);
  EXPECT_EQ(progress(*profile), 0);
  EXPECT_EQ(progress(*profile), 0);
  store->SetInt("0-4", -3);
  EXPECT_EQ(progress(*profile), 0);
  // Three bad reads with two different bad values still make one line: the report is limited per
  // key, not per value, so a getter called often can't flood the log.
  EXPECT_EQ(log.Count("\"0-4\" holds"), 1);
  EXPECT_TRUE(log.ContainsError("Stored \"0-4\" holds 5000, outside 0..80; read as 0"));
  // The upper bound belongs to the range: 80 is a full pack, not an error.
  store->SetInt("0-4", 80);
  EXPECT_EQ(progress(*profile), 80);

  // A switch out of range falls back to on, its default. The last row shows that a stored 0 is in
  // range and stays off.
  const Case switches[] = {{"Sound", 7, 1, &PlayerProfile::GetSoundState},
                           {"Music", -1, 1, &PlayerProfile::GetMusicState},
                           {"PushNotificationOn", 2, 1, &PlayerProfile::GetNotiState},
                           {"Sound", 0, 0, &PlayerProfile::GetSoundState}};
  for (const Case& c : switches) {
    store->SetInt(c.key, c.stored);
    EXPECT_EQ((profile->*c.get)(), c.read) << c.key << " = " << c.stored;
  }
  EXPECT_TRUE(log.ContainsError("Stored \"Sound\" holds 7, outside 0..1; read as 1"));

  // A win over a count that was out of range starts the pack's count afresh.
  store->SetInt("0-5", 5000);
  // The count of 5000 reads as 0, so level 2 counts as new. The new count is the won index plus
  // one, 3, and not 0 + 1.
  profile->OnLevelComplete(0, 5, 2);
  EXPECT_EQ(profile->GetCompletedLevels(0, 5), 3);
}

// A hand-edited or damaged store once made a 50-coin video overflow into a negative balance.
TEST_F(ProgressTest, ExtremeStoredNumbersReadInRangeAndEveryChangeStopsAtTheEnds) {
  using Get = int (PlayerProfile::*)() const;
  // Each row stores a raw number, applies one change and names the getter to read it with. The
  // lambdas capture nothing, so they convert to the plain function pointer in `change`.
  struct Case {
    const char* key;
    int stored;
    void (*change)(PlayerProfile&);
    Get get;
    int after;
  };
  const auto video = [](PlayerProfile& p) { p.AddCoin(50); };
  const auto hint = [](PlayerProfile& p) { p.UseCoin(25); };
  const auto star = [](PlayerProfile& p) { p.AddStar(1); };
  const auto win = [](PlayerProfile& p) { p.AddWinCount(1); };
  const auto box = [](PlayerProfile& p) { p.AddGiftBoxCount(); };
  // The stored number is brought into range first, then changed, then held at the ends. INT_MIN
  // coins read as 50, and 50 - 25 = 25. 999'999'980 + 50 would pass the limit and stops at
  // 999'999'999, while 10 - 25 stops at 0. INT_MAX is a valid win count, so adding one has to stop
  // there without overflowing.
  const Case cases[] = {
      {"coin", INT_MAX, video, &PlayerProfile::GetCoin, 100},  // out of range: read as the 50 a player starts with
      {"coin", INT_MIN, hint, &PlayerProfile::GetCoin, 25},
      {"coin", -1, video, &PlayerProfile::GetCoin, 100},
      {"coin", 999'999'980, video, &PlayerProfile::GetCoin, 999'999'999},
      {"coin", 10, hint, &PlayerProfile::GetCoin, 0},
      {"star", INT_MAX, star, &PlayerProfile::GetStar, 1},
      {"star", 1440, star, &PlayerProfile::GetStar, 1440},
      {"star", INT_MIN, star, &PlayerProfile::GetStar, 1},
      {"WinCount", INT_MAX, win, &PlayerProfile::GetTotalWinCount, INT_MAX},
      {"WinCount", INT_MIN, win, &PlayerProfile::GetTotalWinCount, 1},
      {"GiftBoxCount", INT_MAX, box, &PlayerProfile::GetGiftBoxCount, INT_MAX},
  };
  CaptureLogSink log;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    store->SetInt(c.key, c.stored);
    c.change(*profile);
    EXPECT_EQ((profile->*c.get)(), c.after);
    // Checks that the limited value is also what gets stored. The -1 default differs from every
    // expected result, so a missing key can't pass.
    EXPECT_EQ(store->GetInt(c.key, -1), c.after);
  }
  // Each line names the first bad value its key held. For "WinCount" that is INT_MIN, because the
  // INT_MAX tried before it lies in range.
  EXPECT_TRUE(log.ContainsError("Stored \"coin\" holds 2147483647, outside 0..999999999; read as 50"));
  EXPECT_TRUE(log.ContainsError("Stored \"star\" holds 2147483647, outside 0..1440; read as 0"));
  EXPECT_TRUE(log.ContainsError("Stored \"WinCount\" holds -2147483648, outside 0..2147483647; read as 0"));

  store->SetInt("1-2", 79);
  store->SetInt("star", 1440);
  store->SetInt("WinCount", INT_MAX);
  // The star and win counts are both at their ends, yet level index 79 is new over a count of 79.
  // The level must still be recorded though neither total can grow.
  profile->OnLevelComplete(1, 2, 79);
  EXPECT_EQ(profile->GetCompletedLevels(1, 2), 80) << "a win over full counts still records its level";
  EXPECT_EQ(profile->GetStar(), 1440);
  EXPECT_EQ(profile->GetTotalWinCount(), INT_MAX);
}

}  // namespace
}  // namespace pim
