// Settings over a text storage (the browser's): what lands in the storage, and damaged, full or missing storage.
#include "platform/io/text_settings_store.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "support/memory_text_storage.h"

namespace pim {
namespace {

using Items = std::map<std::string, std::string>;

// The store takes ownership of the storage, but the items stay in the caller's map and outlive
// both, so opening again over the same map plays a page reload. The raw pointer handed back is for
// changing the storage's behaviour mid-test and is good no longer than the store that owns it.
std::unique_ptr<TextSettingsStore> OpenOn(Items& items, test::MemoryTextStorage** storage = nullptr) {
  auto s = std::make_unique<test::MemoryTextStorage>(&items);
  if (storage) *storage = s.get();
  return TextSettingsStore::Open(std::move(s));
}

// The page shares its origin's storage: the game writes printable ASCII under its prefix and nothing else.
TEST(TextSettingsStoreTest, WritesOnlyEscapedTextUnderItsPrefixAndLeavesOthersAlone) {
  Items items{{"other-app/coin", "7"}};
  std::unique_ptr<TextSettingsStore> store = OpenOn(items);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("coin", -12));
  // The length is given because the text holds a NUL; built from the bare literal, the string
  // would end after "a".
  ASSERT_TRUE(store->SetString("ünï 100%", std::string("a\0b\n", 4)));
  // The lookup goes through the prefix too, so another program's full key does not match.
  EXPECT_FALSE(store->HasKey("other-app/coin"));

  // A value starts with a letter for its type, i or s, and the rest is the number or the escaped
  // text.
  EXPECT_EQ(items.at("pimlaro/coin"), "i-12");
  // Escaping works on UTF-8 bytes: ü is C3 BC and becomes %C3%BC, the space stays, and the percent
  // sign becomes %25 so that it cannot be taken for an escape on reading.
  EXPECT_EQ(items.at("pimlaro/%C3%BCn%C3%AF 100%25"), "sa%00b%0A");
  EXPECT_EQ(items.at("other-app/coin"), "7");
  EXPECT_EQ(items.size(), 3u) << "the open probe cleans up after itself";
  for (const auto& [key, value] : items) {
    // A byte of 0x80 or more fails whether char is signed (negative, below 0x20) or unsigned (not
    // below 0x7f).
    for (char c : key + value) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << key;
  }

  // A reload reads the same storage back.
  std::unique_ptr<TextSettingsStore> again = OpenOn(items);
  EXPECT_EQ(again->GetInt("coin", 0), -12);
  EXPECT_EQ(again->GetString("ünï 100%"), std::string("a\0b\n", 4));
}

TEST(TextSettingsStoreTest, DamagedValuesReadAsTheDefaultWithOneLineEach) {
  // In order: no type letter, no digits, an unknown letter, trailing text, a space before the
  // digits, a number beyond int, an escape that is not hex, an escape cut short, and a raw control
  // byte that writing would have escaped.
  const char* damaged[] = {"", "i", "x5", "i12x", "i 1", "i99999999999", "s%zz", "s%4", "s\x01"};
  Items items;
  for (std::size_t i = 0; i < std::size(damaged); ++i) items["pimlaro/k" + std::to_string(i)] = damaged[i];
  std::unique_ptr<TextSettingsStore> store = OpenOn(items);
  CaptureLogSink log;
  for (std::size_t i = 0; i < std::size(damaged); ++i) {
    SCOPED_TRACE(damaged[i]);
    const std::string key = "k" + std::to_string(i);
    EXPECT_EQ(store->GetInt(key, 42), 42);
    EXPECT_EQ(store->GetString(key, "def"), "def");
    EXPECT_FALSE(store->HasKey(key));
  }
  // Each key is read three times above, yet nine keys give nine lines, not twenty-seven.
  EXPECT_EQ(log.Count("Settings value damaged"), static_cast<int>(std::size(damaged)));
  // Writing the key over mends it.
  ASSERT_TRUE(store->SetInt("k2", 5));
  EXPECT_EQ(store->GetInt("k2", 0), 5);
}

TEST(TextSettingsStoreTest, RefusedWritesChangeNothingAndSaySo) {
  Items items;
  test::MemoryTextStorage* storage = nullptr;
  std::unique_ptr<TextSettingsStore> store = OpenOn(items, &storage);
  ASSERT_TRUE(store->SetInt("coin", 50));
  storage->refuseWrites = true;
  CaptureLogSink log;
  EXPECT_FALSE(store->SetInt("coin", 75));
  EXPECT_FALSE(store->SetString("name", "x"));
  EXPECT_FALSE(store->DeleteKey("coin"));
  // The refused 75 must not show up in reads either, or the game would go on with a value that is
  // gone after a reload.
  EXPECT_EQ(store->GetInt("coin", 0), 50);
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_TRUE(log.ContainsError("Settings write failed for coin"));
}

// A full quota, or a private mode, refuses the probe at open: what the storage holds is still the
// player's, a commit a closed page left included.
TEST(TextSettingsStoreTest, StorageThatRefusesWritesAtOpenIsStillRead) {
  Items items;
  {
    // Leaving this scope destroys the store, which stands for the page closing with its journal
    // still in the storage.
    test::MemoryTextStorage* storage = nullptr;
    std::unique_ptr<TextSettingsStore> s = OpenOn(items, &storage);
    s->SetInt("coin", 355);
    s->SetInt("star", 4);
    s->BeginTransaction();
    s->SetInt("star", 5);
    s->SetString("DailyGiftLastDay", "12/17/2026");
    storage->writesLeft = 1;  // the journal, and the page closes
    // One write is enough for success: once the journal is stored the commit counts, although
    // star's own item still says 4.
    EXPECT_TRUE(s->CommitTransaction());
  }
  auto storage = std::make_unique<test::MemoryTextStorage>(&items);
  storage->refuseWrites = true;
  CaptureLogSink log;
  std::unique_ptr<TextSettingsStore> s = TextSettingsStore::Open(std::move(storage));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->refusedAtOpen());
  SettingsValues all;
  EXPECT_TRUE(s->ReadAll(all));
  // Star is 5 from the journal, which could not be written out to the items here, while coin comes
  // from its own item.
  EXPECT_EQ(all, (SettingsValues{{"coin", 355}, {"star", 5}, {"DailyGiftLastDay", std::string("12/17/2026")}}));
  EXPECT_FALSE(log.ContainsError(""));
  EXPECT_EQ(TextSettingsStore::Open(nullptr), nullptr);
}

TEST(TextSettingsStoreTest, ATransactionStoresAllOfItOrNoneOfIt) {
  Items items;
  std::unique_ptr<TextSettingsStore> s = OpenOn(items);
  ASSERT_TRUE(s->SetInt("star", 4));
  ASSERT_TRUE(s->SetInt("0-0", 4));

  s->BeginTransaction();
  s->SetInt("star", 5);
  s->DeleteKey("0-0");
  EXPECT_EQ(s->GetInt("star", 0), 5) << "reads inside see the writes so far";
  EXPECT_FALSE(s->HasKey("0-0"));
  EXPECT_EQ(items.at("pimlaro/star"), "i4") << "nothing reaches the storage before the commit";
  s->RollbackTransaction();
  EXPECT_EQ(s->GetInt("star", 0), 4);
  EXPECT_EQ(s->GetInt("0-0", 0), 4);

  s->BeginTransaction();
  s->SetInt("star", 6);
  // Transactions nest: the inner commit returns true, and the items are checked after the outer
  // one.
  s->BeginTransaction();
  s->SetString("name", "x\ty");
  EXPECT_TRUE(s->CommitTransaction());
  EXPECT_TRUE(s->CommitTransaction());
  EXPECT_EQ(items.at("pimlaro/star"), "i6");
  EXPECT_EQ(items.at("pimlaro/name"), "sx%09y");
  EXPECT_EQ(items.count(TextSettingsStore::kJournalKey), 0u) << "a finished commit drops its journal";

  CaptureLogSink log;
  s->BeginTransaction();
  s->SetInt("star", 7);
  s->BeginTransaction();
  s->RollbackTransaction();
  // The outer commit fails as a whole, so the 7 set before the inner part began is lost as well.
  EXPECT_FALSE(s->CommitTransaction()) << "an abandoned inner part spoils the whole";
  EXPECT_EQ(s->GetInt("star", 0), 6);
  EXPECT_TRUE(log.ContainsError("rolled back"));
}

// A page may close, or the storage fill up, at any write of a commit.
TEST(TextSettingsStoreTest, ACommitCutShortIsWholeOrAbsentAtTheNextOpen) {
  struct Case {
    const char* when;
    int writesLeft;  // for the commit of four keys: the journal, then each key
    bool committed;
  };
  // With 2 writes left the journal and one key get through, so the items hold a mix of old and new
  // until the next open finishes the rest.
  const Case cases[] = {{"before the journal", 0, false}, {"after the journal", 1, true}, {"after one key", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Items items;
    test::MemoryTextStorage* storage = nullptr;
    {
      std::unique_ptr<TextSettingsStore> s = OpenOn(items, &storage);
      s->SetInt("star", 1);
      s->SetInt("coin", 10);
      s->BeginTransaction();
      s->SetInt("star", 2);
      s->SetInt("coin", 20);
      // The key was never set; it puts a deletion into the journal beside the three values.
      s->DeleteKey("hint");
      s->SetString("note", "two\nlines\t=i5 100%");  // what the journal's own lines are made of
      storage->writesLeft = c.writesLeft;
      EXPECT_EQ(s->CommitTransaction(), c.committed);
      // After a cut commit the items may still hold 10, so the store has to answer from what was
      // committed rather than from the items.
      EXPECT_EQ(s->GetInt("coin", 0), c.committed ? 20 : 10) << "this visit reads what the commit said";
    }
    CaptureLogSink log;
    // The new storage has no write limit, so opening can replay the journal and then remove it.
    std::unique_ptr<TextSettingsStore> again = OpenOn(items);
    EXPECT_EQ(again->GetInt("star", 0), c.committed ? 2 : 1);
    EXPECT_EQ(again->GetInt("coin", 0), c.committed ? 20 : 10);
    EXPECT_EQ(again->GetString("note", "none"), c.committed ? "two\nlines\t=i5 100%" : "none");
    EXPECT_EQ(items.count(TextSettingsStore::kJournalKey), 0u);
    EXPECT_EQ(log.Contains("finishing a commit"), c.committed);
  }
}

TEST(TextSettingsStoreTest, ADamagedJournalIsDroppedWithALine) {
  // Unescaped, the journal is a sound line, star, tab, =i9, and then a bare "coin" with no tab or
  // value. The sound line must not be applied by itself, or half a commit would be stored: star
  // stays 3.
  Items items{{"pimlaro/star", "i3"}, {TextSettingsStore::kJournalKey, "star%09=i9%0Acoin"}};
  CaptureLogSink log;
  std::unique_ptr<TextSettingsStore> s = OpenOn(items);
  EXPECT_EQ(s->GetInt("star", 0), 3);
  EXPECT_EQ(items.count(TextSettingsStore::kJournalKey), 0u);
  EXPECT_TRUE(log.ContainsError("Settings journal damaged"));
}

}  // namespace
}  // namespace pim
