// Values read back from the settings store, whatever a damaged or hand-edited file holds: a typed read
// gives the stored value only when it has that type and fits, dates parse strictly and round-trip, and
// the daily counter and the profile's checked reads stay in their ranges, and so do their sums with any change.
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "platform/io/calendar.h"
#include "platform/io/culture.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/sqlite_settings_store.h"
#include "progress/daily_gift.h"
#include "progress/player_profile.h"

using namespace pim;

namespace {

constexpr int kLevelsInPack = 80;

// One store for the whole run, and a second connection that writes raw values behind its back, as a
// hand-edited file would hold them.
struct StoredValues {
  std::string dir;
  std::unique_ptr<SqliteSettingsStore> store;
  sqlite3* raw = nullptr;
  sqlite3_stmt* put = nullptr;

  // The store has to open before the raw connection prepares its statement: nothing here creates
  // the settings table that the INSERT names.
  StoredValues() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the folder's
    // real name is read back from the same string.
    std::string pattern = (std::filesystem::temp_directory_path() / "pimlaro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fuzz::Fail("no temporary folder");
    dir = pattern;
    store = SqliteSettingsStore::Open(dir);
    if (!store || sqlite3_open((dir + "/settings.db").c_str(), &raw) != SQLITE_OK) fuzz::Fail("no store");
    // This holds for the raw connection alone: its commits do not wait for the disk, which costs
    // nothing when the folder is deleted at the end.
    sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO settings (key, value) VALUES ('k', ?1)", -1, &put, nullptr);
  }
  // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
  // connections are closed before the folder is removed, and the error_code form keeps a failed
  // removal from throwing out of the destructor.
  ~StoredValues() {
    sqlite3_finalize(put);
    sqlite3_close(raw);
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Writes one value of a chosen SQLite type under "k" through the raw connection, then reads it
// through the store's own. A type byte of 7 gives 7 % 5 = 2, a text: GetString must return it
// unchanged and GetInt must fall back to its default.
void CheckTypedReads(StoredValues& s, int type, const std::uint8_t* data, std::size_t size) {
  std::int64_t number = 0;
  // Input shorter than eight bytes leaves the remaining bytes of the number zero.
  std::memcpy(&number, data, std::min(size, sizeof number));
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  switch (type % 5) {
    case 0: sqlite3_bind_int64(s.put, 1, number); break;
    // Bound as a double even when the quotient is whole: 14 / 7.0 is 2.0, and GetInt is still
    // expected to give its default.
    case 1: sqlite3_bind_double(s.put, 1, static_cast<double>(number) / 7.0); break;
    case 2: sqlite3_bind_text(s.put, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); break;
    // An empty string's data() is not null, so empty input binds a blob of no bytes rather than a
    // NULL.
    case 3: sqlite3_bind_blob(s.put, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(s.put, 1); break;
  }
  if (sqlite3_step(s.put) != SQLITE_DONE) fuzz::Fail("the raw write failed");
  // Without the reset, the next input could not bind a new value to this statement.
  sqlite3_reset(s.put);

  // The default doubles as the mark of a refused read. A stored integer that happens to be -12345
  // gives the same result either way, so it raises no false finding.
  const int got = s.store->GetInt("k", -12345);
  // 2147483648 is one past INT_MAX: it must read as the default, not wrap to a negative int.
  const bool fits = number >= INT_MIN && number <= INT_MAX;
  if (type % 5 == 0 && fits && got != static_cast<int>(number)) fuzz::Fail("a stored integer read back otherwise");
  if ((type % 5 != 0 || !fits) && got != -12345) fuzz::Fail("a value that is no int read as one");
  const std::string text = s.store->GetString("k", "default");
  if (type % 5 == 2 && text != bytes) fuzz::Fail("a stored text read back otherwise");
  if (type % 5 != 2 && text != "default") fuzz::Fail("a value that is no text read as one");
  // This holds for a NULL value too: the row exists, so the key does.
  if (!s.store->HasKey("k")) fuzz::Fail("a stored key reads as absent");
}

void CheckDates(std::string_view text) {
  for (const Culture* culture : Culture::Known()) {
    const std::optional<DateTime> t = culture->ParseGeneral(text);
    if (!t) continue;
    if (!Calendar::IsValid(*t)) fuzz::Fail("a culture parsed a date that does not exist");
    // A formatted date that no longer parses gives an empty optional, which differs from t and so
    // fails here as well.
    if (culture->ParseGeneral(culture->FormatGeneral(*t)) != t) fuzz::Fail("a date does not round-trip its culture");
  }
  if (const std::optional<DateTime> t = ParseIso8601(text)) {
    if (!Calendar::IsValid(*t) || ParseIso8601(FormatIso8601(*t)) != t) fuzz::Fail("an ISO date does not round-trip");
  }
}

// The daily counter and the profile over a store holding these values, on a fixed day.
void CheckUses(std::int32_t number, const std::string& text) {
  MemorySettingsStore memory;
  Settings::SetStore(&memory);
  memory.SetInt("DailyGiftCurrentDay", number);
  memory.SetString("DailyGiftLastDay", text);
  for (const char* key : {"0-3", "Sound", "Music", "PushNotificationOn"}) memory.SetInt(key, number);
  Calendar::SetTodayForTesting(Date{2026, 12, 17});
  DailyGift gift;
  gift.OnUserLogged();
  if (gift.GetDayCount() < 0) fuzz::Fail("a negative day count got through");
  // An empty date passes, but any text left in the store after the login must load.
  if (!memory.GetString("DailyGiftLastDay", "").empty() && !gift.LoadInfo()) fuzz::Fail("the saved date does not read back");
  PlayerProfile profile;
  const int completed = profile.GetCompletedLevels(0, 3);
  if (completed < 0 || completed > kLevelsInPack) fuzz::Fail("a completed count out of range got through");
  for (int v : {profile.GetSoundState(), profile.GetMusicState(), profile.GetNotiState()})
    if (v != 0 && v != 1) fuzz::Fail("a switch other than 0 or 1 got through");
  Calendar::SetTodayForTesting(std::nullopt);
  Settings::SetStore(nullptr);
}

// Arithmetic on extreme stored numbers: whatever the store holds and however large the change, every
// balance and count stays in its range, a gain never lowers it and a spending never raises it.
void CheckArithmetic(std::int32_t stored, std::int32_t amount) {
  MemorySettingsStore memory;
  Settings::SetStore(&memory);
  for (const char* key : {"coin", "star", "WinCount", "GiftBoxCount", "DailyGiftCurrentDay"}) memory.SetInt(key, stored);
  // The day before the date fixed below, so the login further down comes exactly one day after the
  // last one.
  memory.SetString("DailyGiftLastDay", "12/16/2026 12:00:00 AM");
  Calendar::SetTodayForTesting(Date{2026, 12, 17});
  PlayerProfile profile;
  auto inRange = [&] {
    const int coins = profile.GetCoin(), stars = profile.GetStar();
    if (coins < 0 || coins > PlayerProfile::kMaxCoins) fuzz::Fail("a balance out of range got through");
    if (stars < 0 || stars > PlayerProfile::kMaxStars) fuzz::Fail("a star total out of range got through");
    if (profile.GetTotalWinCount() < 0 || profile.GetGiftBoxCount() < 0) fuzz::Fail("a negative count got through");
  };
  inRange();
  // Zero counts as a gain. The comparisons accept an unchanged balance, so a grant stopped at the
  // maximum passes, while a negative amount turns the expected direction round: AddCoin(-5) may
  // not raise the balance and UseCoin(-5) may not lower it.
  const bool gain = amount >= 0;
  int before = profile.GetCoin();
  profile.AddCoin(amount);
  if (gain ? profile.GetCoin() < before : profile.GetCoin() > before) fuzz::Fail("a coin grant went the wrong way");
  before = profile.GetCoin();
  profile.UseCoin(amount);
  if (gain ? profile.GetCoin() > before : profile.GetCoin() < before) fuzz::Fail("a spending went the wrong way");
  before = profile.GetStar();
  profile.AddStar(amount);
  // A negative amount has no direction check here; only the range check below covers it.
  if (gain && profile.GetStar() < before) fuzz::Fail("stars added went down");
  profile.AddWinCount(amount);
  profile.AddGiftBoxCount();
  profile.OnLevelComplete(0, 3, 79);
  inRange();
  profile.dailyGift().OnUserLogged();
  // Taken again after the login, so that the comparison below measures the claim alone.
  before = profile.GetCoin();
  const bool claimed = profile.ClaimDailyGift(amount);
  if (claimed && profile.dailyGift().GetDayCount() < 1) fuzz::Fail("a claimed gift counted no day");
  if (claimed && gain && profile.GetCoin() < before) fuzz::Fail("a gift lowered the balance");
  inRange();
  // The store pointer is cleared while the local store still exists, so it never dangles between
  // inputs.
  Calendar::SetTodayForTesting(std::nullopt);
  Settings::SetStore(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  // Built on the first input and kept until exit; each input overwrites the same key.
  static StoredValues stored;
  if (size == 0) return 0;
  CheckTypedReads(stored, data[0], data + 1, size - 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckDates(text);
  std::int32_t number = 0;
  std::memcpy(&number, data + 1, std::min(size - 1, sizeof number));
  CheckUses(number, text);
  std::int32_t amount = 0;
  // The amount comes from the four bytes after the number. The guard keeps the unsigned
  // subtraction from wrapping on short input: a size of 3 would give 3 - 1 - 4. A size of 7 copies
  // two bytes and leaves the other two zero.
  if (size > 1 + sizeof number) std::memcpy(&amount, data + 1 + sizeof number, std::min(size - 1 - sizeof number, sizeof amount));
  CheckArithmetic(number, amount);
  return 0;
}
