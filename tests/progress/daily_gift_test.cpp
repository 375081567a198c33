// The daily gift counter across launches, claims, clock changes and stored texts from elsewhere.
#include "platform/base/log.h"
#include "progress_fixture.h"

namespace pim {
namespace {

// Drives the daily counter through simulated launches on chosen days and checks the day count, the
// gift flag and the stored text. Launch sets the day, reopens the store from disk and updates a
// new counter, so one launch affects the next only through what was stored. Some tests write the
// two keys themselves before launching, to stand for earlier or damaged data. The last test
// instead lets the profile run the counter during a frame, with a screen that was created ahead of
// it.
class DailyGiftTest : public test::ProgressTest {
 protected:
  // A launch: a fresh counter object runs its once-per-launch update on the given day.
  DailyGift Launch(Date today) {
    // The day has to be set before OnUserLogged, which compares it with the stored one.
    Calendar::SetTodayForTesting(today);
    Reopen();
    DailyGift gift;
    gift.OnUserLogged();
    return gift;
  }
  // Reads the store directly, so the tests see the exact text and not a parsed date.
  std::string StoredText() { return store->GetString("DailyGiftLastDay", ""); }
};

// The counter moves only when a gift is claimed; until then the day's gift is owed at every launch.
TEST_F(DailyGiftTest, CountsClaimedDaysAndKeepsTheDaysGiftOwedUntilClaimed) {
  struct Step {
    Date today;
    int dayCount;
    bool owed, firstDay, claim;
    int stored;  // the day count in the store after the step
  };
  const Step steps[] = {
      {{2026, 12, 17}, 1, true, true, false, 0},    // first launch ever, closed before Claim
      {{2026, 12, 17}, 1, true, true, true, 1},     // the same day again: still owed, claimed
      {{2026, 12, 17}, 1, false, false, true, 1},   // claimed already: a claim pays nothing
      {{2026, 12, 18}, 2, true, false, false, 1},   // next day, not claimed
      {{2026, 12, 19}, 2, true, false, true, 2},    // the day after: the same gift, still owed
      {{2026, 12, 29}, 3, true, false, true, 3},    // ten days later: one more, not ten
      {{2026, 12, 28}, 3, false, false, false, 3},  // clock set back a day
      {{2026, 12, 29}, 3, false, false, false, 3},  // back on the last claimed day
      {{2027, 1, 1}, 4, true, false, true, 4},      // across a year end
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.today.year << "-" << s.today.month << "-" << s.today.day);
    DailyGift gift = Launch(s.today);
    EXPECT_EQ(gift.GetDayCount(), s.dayCount);
    EXPECT_EQ(gift.IsOwed(), s.owed);
    EXPECT_EQ(gift.HasNewGift(), s.owed);
    EXPECT_EQ(gift.IsFirstDayOfPlay(), s.firstDay);
    if (s.claim) {
      EXPECT_EQ(gift.Claim(), s.owed);
    }
    EXPECT_EQ(gift.IsOwed(), s.owed && !s.claim);
    EXPECT_EQ(store->GetInt("DailyGiftCurrentDay", -1), s.stored);
  }
  EXPECT_EQ(StoredText(), "1/1/2027 12:00:00 AM") << "the stored text is the claimed day at midnight";
}

TEST_F(DailyGiftTest, ShowingAGiftLeavesItOwed) {
  DailyGift gift = Launch({2026, 12, 17});
  gift.Showed();
  EXPECT_FALSE(gift.HasNewGift());
  EXPECT_TRUE(gift.IsOwed());
  EXPECT_TRUE(Launch({2026, 12, 17}).HasNewGift()) << "shown again at the next launch that day";
}

TEST_F(DailyGiftTest, ReadsTextsWrittenUnderAnotherCultureOrAsIso) {
  struct Case {
    const char* stored;
    const char* writtenBy;
  };
  const Case cases[] = {{"16.12.2026 00:00:00", "de-DE"}, {"2026/12/16 0:00:00", "ja-JP"},
                        {"2026-12-16T00:00:00", "ISO 8601"}, {"12/16/2026 12:00:00 AM", "en-US"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writtenBy);
    Culture::SetCurrent("fr-FR");
    store->SetInt("DailyGiftCurrentDay", 4);
    store->SetString("DailyGiftLastDay", c.stored);
    DailyGift gift = Launch({2026, 12, 17});
    EXPECT_EQ(gift.GetDayCount(), 5);
    EXPECT_TRUE(gift.HasNewGift());
    EXPECT_TRUE(gift.Claim());
    EXPECT_EQ(StoredText(), "17/12/2026 00:00:00") << "rewritten in the current culture";
  }
}

TEST_F(DailyGiftTest, UnreadableTextRestartsCountingFromTodayWithoutAGift) {
  // The count survives a bad date: it stays 6 today, today's date replaces the text, and the next
  // day makes it 7.
  store->SetInt("DailyGiftCurrentDay", 6);
  store->SetString("DailyGiftLastDay", "yesterday-ish");
  CaptureLogSink log;
  DailyGift gift = Launch({2026, 12, 17});
  EXPECT_TRUE(log.ContainsError("Daily gift date unreadable"));
  EXPECT_EQ(gift.GetDayCount(), 6);
  EXPECT_FALSE(gift.HasNewGift());
  EXPECT_EQ(StoredText(), "12/17/2026 12:00:00 AM");
  DailyGift next = Launch({2026, 12, 18});
  EXPECT_EQ(next.GetDayCount(), 7) << "the counter moves again from the next day";
  EXPECT_TRUE(next.HasNewGift());
}

TEST_F(DailyGiftTest, ANegativeStoredDayCountCountsAfreshWithOneLine) {
  store->SetInt("DailyGiftCurrentDay", -40);
  store->SetString("DailyGiftLastDay", "12/16/2026 12:00:00 AM");
  CaptureLogSink log;
  DailyGift gift = Launch({2026, 12, 17});
  EXPECT_EQ(log.Count("\"DailyGiftCurrentDay\" holds -40, below 0; read as 0"), 1);
  EXPECT_EQ(gift.GetDayCount(), 1);
  EXPECT_TRUE(gift.HasNewGift());
  EXPECT_TRUE(gift.Claim());
  EXPECT_EQ(store->GetInt("DailyGiftCurrentDay", 0), 1);
}

class Screen : public Component {
 public:
  void Start() override { seenDayCount = PlayerProfile::Instance()->dailyGift().GetDayCount(); }
  // Stays -1 if Start never ran, which no real count can be mistaken for.
  int seenDayCount = -1;
};

class StartOrderTest : public test::ProgressTest {
 protected:
  void SetUp() override {
    // The order is the point: with this object made first, starting in order of creation would run
    // the screen ahead of the profile.
    early = scene().CreateObject("EarlyScreen")->AddComponent<Screen>();  // created before the profile
    ProgressTest::SetUp();
  }
  Screen* early = nullptr;
};

TEST_F(StartOrderTest, ProfileStartsTheCounterBeforeScreensReadIt) {
  Frames(1);
  EXPECT_EQ(early->seenDayCount, 1);
  EXPECT_TRUE(profile->dailyGift().HasNewGift());
}

}  // namespace
}  // namespace pim
