// The settings contract, held by every store, and the global accessor.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/io/memory_settings_store.h"
#include "platform/io/sqlite_settings_store.h"
#include "support/memory_text_storage.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Lets one set of tests run against stores that are opened in different ways. Only the Sqlite
// maker uses the folder.
struct StoreMaker {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::string& dir)> make;
};

const StoreMaker kMakers[] = {
    {"Memory", [](const std::string&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite", [](const std::string& dir) -> std::unique_ptr<SettingsStore> { return SqliteSettingsStore::Open(dir); }},
    {"Web", [](const std::string&) -> std::unique_ptr<SettingsStore> {
       // The text store works on storage held in memory, so its contract can be tested without a
       // browser.
       return TextSettingsStore::Open(std::make_unique<test::MemoryTextStorage>());
     }},
};

class SettingsContract : public ::testing::TestWithParam<StoreMaker> {
 protected:
  void SetUp() override {
    m_Store = GetParam().make(m_Dir.Path());
    // A fatal failure in SetUp skips the test body, so the tests can use the store without
    // checking it.
    ASSERT_NE(m_Store, nullptr);
  }
  // Declared before the store, so it is destroyed after it and the folder outlasts the open store.
  test::TempDir m_Dir;
  std::unique_ptr<SettingsStore> m_Store;
};

TEST_P(SettingsContract, AbsentKeysAndOtherTypesYieldTheDefault) {
  SettingsStore& s = *m_Store;
  EXPECT_EQ(s.GetInt("coin", 50), 50);
  EXPECT_EQ(s.GetString("DailyGiftLastDay"), "");
  EXPECT_FALSE(s.HasKey("coin"));

  ASSERT_TRUE(s.SetInt("coin", 7));
  ASSERT_TRUE(s.SetString("DailyGiftLastDay", "12/17/2026 12:00:00 AM"));
  // A value of the other type is treated as absent and never converted: the stored 7 does not come
  // back as text.
  EXPECT_EQ(s.GetString("coin", "none"), "none");
  EXPECT_EQ(s.GetInt("DailyGiftLastDay", -3), -3);

  // A key rewritten with the other type takes the new type.
  ASSERT_TRUE(s.SetString("coin", "seven"));
  EXPECT_EQ(s.GetInt("coin", 50), 50);
  EXPECT_EQ(s.GetString("coin"), "seven");

  ASSERT_TRUE(s.DeleteKey("coin"));
  EXPECT_FALSE(s.HasKey("coin"));
  // Deleting succeeds when the key is absent afterwards, whether or not it was there before.
  EXPECT_TRUE(s.DeleteKey("never-written"));
}

TEST_P(SettingsContract, OddKeysAndValuesRoundTrip) {
  SettingsStore& s = *m_Store;
  // Keys that could break a store which puts them unescaped into a path, a query or a text format.
  // The explicit length 6 keeps the zero byte and what follows it; without it the key would end
  // after "nul".
  const std::string keys[] = {"",           "with space",   "a/b\\c/../d", "quote'\"`",
                              "x'); DROP TABLE settings; --", "ünïcødé 日本語", std::string("nul\0in", 6)};
  int n = 0;
  for (const std::string& key : keys) {
    ASSERT_TRUE(s.SetInt(key, n));
    ASSERT_TRUE(s.SetString(key + "#text", key));
    ++n;
  }
  ASSERT_TRUE(s.SetInt("min", INT_MIN));
  ASSERT_TRUE(s.SetInt("max", INT_MAX));
  n = 0;
  // Reading starts only after every key is written, so two keys that a store confused would show
  // the wrong number here.
  for (const std::string& key : keys) {
    EXPECT_TRUE(s.HasKey(key));
    EXPECT_EQ(s.GetInt(key, -1), n) << key;
    EXPECT_EQ(s.GetString(key + "#text", "?"), key);
    ++n;
  }
  EXPECT_EQ(s.GetInt("min", 0), INT_MIN);
  EXPECT_EQ(s.GetInt("max", 0), INT_MAX);
}

TEST_P(SettingsContract, ATransactionStoresAllOfItOrNoneOfIt) {
  SettingsStore& s = *m_Store;
  ASSERT_TRUE(s.SetInt("star", 4));
  ASSERT_TRUE(s.SetInt("0-0", 4));
  {
    // A transaction that goes out of scope without Commit undoes its writes and its deletions, so
    // 0-0 returns to 4 although it was both overwritten and deleted.
    SettingsTransaction win(s);
    EXPECT_TRUE(s.SetInt("star", 5));
    EXPECT_EQ(s.GetInt("star", 0), 5) << "reads inside see the writes so far";
    EXPECT_TRUE(s.SetInt("0-0", 5));
    EXPECT_TRUE(s.SetString("new", "x"));
    EXPECT_TRUE(s.DeleteKey("0-0"));
    // Left without a commit: as if none of it happened.
  }
  EXPECT_EQ(s.GetInt("star", 0), 4);
  EXPECT_EQ(s.GetInt("0-0", 0), 4);
  EXPECT_FALSE(s.HasKey("new"));

  {
    SettingsTransaction outer(s);
    s.SetInt("star", 6);
    {
      SettingsTransaction inner(s);
      s.SetInt("0-0", 6);
      // The inner part joins the outer one, and its values are checked only after both have
      // committed.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(s.GetInt("star", 0), 6);
  EXPECT_EQ(s.GetInt("0-0", 0), 6);

  {
    SettingsTransaction outer(s);
    s.SetInt("star", 7);
    { SettingsTransaction abandoned(s); }
    // The inner transaction wrote nothing, yet leaving it uncommitted makes the outer Commit
    // return false, and star goes back from 7 to 6.
    EXPECT_FALSE(outer.Commit()) << "an abandoned inner part spoils the whole";
  }
  EXPECT_EQ(s.GetInt("star", 0), 6);
  EXPECT_TRUE(s.SetInt("after", 1)) << "the store works on after a rollback";
}

// Runs each contract test once per maker. The maker's name becomes part of the test name, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsContract, ::testing::ValuesIn(kMakers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsAccessor, FallsBackToMemoryAndUsesTheInstalledStore) {
  Settings::SetStore(nullptr);
  // With no store installed, the accessor supplies one of its own, and the same one on each call.
  SettingsStore& fallback = Settings::Store();
  EXPECT_TRUE(fallback.SetInt("fallback-probe", 3));
  EXPECT_EQ(Settings::Store().GetInt("fallback-probe", 0), 3);

  MemorySettingsStore mine;
  Settings::SetStore(&mine);
  EXPECT_EQ(&Settings::Store(), &mine);
  EXPECT_EQ(Settings::Store().GetInt("fallback-probe", 0), 0);
  // The installed store is a local that the accessor only points to, so it must be removed before
  // it goes out of scope.
  Settings::SetStore(nullptr);
  EXPECT_EQ(&Settings::Store(), &fallback);
  // The fallback store outlives this test, so the probe key is taken out again.
  fallback.DeleteKey("fallback-probe");
}

}  // namespace
}  // namespace pim
