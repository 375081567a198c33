// Player profile: coins, stars, pack progress, unlocks, switches and counters in the settings store.
#include "progress/player_profile.h"

#include <algorithm>
#include <climits>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"

namespace pim {
namespace {

// Keeps the player's coins, stars, progress and switches in the settings store, reading them
// afresh on each call. Most numeric reads pass through ReadChecked, which answers an out-of-range
// value with a default, and the Add and Use calls compute with Saturated before storing. Changes
// that belong together run inside a Batch: its transaction stores them as one, while the shared
// depth counter makes Raise hold events back until the outermost batch ends. Listeners therefore
// hear of a change after it is stored.
constexpr const char* kCoin = "coin";
constexpr const char* kStar = "star";
constexpr const char* kSound = "Sound";
constexpr const char* kMusic = "Music";
constexpr const char* kNoti = "PushNotificationOn";
constexpr const char* kSymbols = "PieceSymbols";
constexpr const char* kWinCount = "WinCount";
constexpr const char* kLastGroup = "LastPackageGroup";
constexpr const char* kLastPack = "LastPackageID";
constexpr const char* kGiftBox = "GiftBoxCount";
constexpr int kStartingCoins = 50;
constexpr int kLevelsInPack = 80;  // finishing all of a classic pack unlocks the next one

// A change lands inside the stored number's range: past either end it stops there, never wraps.
int Saturated(int value, long long change, int low, int high) {
  // The sum is made in long long, since near INT_MAX it would overflow an int before the clamp.
  // With 999,999,990 coins, adding 50 gives 1,000,000,040, which lands on 999,999,999.
  return static_cast<int>(std::clamp(static_cast<long long>(value) + change, static_cast<long long>(low),
                                     static_cast<long long>(high)));
}

SettingsStore& Store() { return Settings::Store(); }

}  // namespace

std::string PlayerProfile::ProgressKey(int group, int pack) {
  return std::to_string(group) + "-" + std::to_string(pack);
}
std::string PlayerProfile::ClassicUnlockKey(int pack) { return "unlocked-classic-" + std::to_string(pack); }
std::string PlayerProfile::PremiumUnlockKey(int pack) { return "unlocked-" + std::to_string(pack); }

// From here until End, the raised depth makes Raise note events instead of sending them.
PlayerProfile::Batch::Batch(PlayerProfile& profile) : m_Profile(profile), m_Transaction(Store()) {
  ++m_Profile.m_BatchDepth;
}

PlayerProfile::Batch::~Batch() {
  // An early return or exception in the caller lands here; the noted events are discarded if this
  // is the outermost batch.
  if (!m_Done) End(false);
}

bool PlayerProfile::Batch::Commit() {
  if (m_Done) return false;
  // Stored before End sends the events, so a listener that reads the balance finds the new one.
  const bool stored = m_Transaction.Commit();
  End(stored);
  return stored;
}

void PlayerProfile::Batch::End(bool stored) {
  m_Done = true;
  // An inner batch stops here and leaves its events in the list for the outermost one.
  if (--m_Profile.m_BatchDepth > 0) return;
  std::vector<EventName> raised;
  // Listeners run on a list of their own: one that opens another batch would otherwise append to
  // the vector being walked and invalidate the loop.
  raised.swap(m_Profile.m_PendingEvents);
  if (stored)
    for (EventName event : raised) EventManager::TriggerEvent(event);
  // The list goes back for the next batch, so noting its events takes nothing from the heap.
  raised.clear();
  // Skipped when a listener has left new events noted, which the swap would lose.
  if (m_Profile.m_PendingEvents.empty()) m_Profile.m_PendingEvents.swap(raised);
}

void PlayerProfile::Raise(EventName event) {
  if (m_BatchDepth == 0) {
    EventManager::TriggerEvent(event);
  } else if (std::find(m_PendingEvents.begin(), m_PendingEvents.end(), event) == m_PendingEvents.end()) {
    m_PendingEvents.push_back(event);
  }
}

int PlayerProfile::ReadChecked(const std::string& key, int def, int low, int high) const {
  const int v = Store().GetInt(key, def);
  if (v >= low && v <= high) return v;
  if (m_ReportedKeys.insert(key).second) {
    Log::Error("Stored \"" + key + "\" holds " + std::to_string(v) + ", outside " + std::to_string(low) + ".." +
               std::to_string(high) + "; read as " + std::to_string(def));
  }
  // The bad value stays in the store until the next write. A stored coin of -5 reads as 50, and
  // AddCoin(10) then stores 60.
  return def;
}

void PlayerProfile::Start() { m_DailyGift.OnUserLogged(); }

bool PlayerProfile::ClaimDailyGift(int coins) {
  // Opened before Claim, whose SaveInfo makes its own transaction inside this one, so the day and
  // the coins are stored together.
  Batch claim(*this);
  if (!m_DailyGift.Claim()) return false;
  AddCoin(coins);
  return claim.Commit();
}

void PlayerProfile::OnLevelComplete(int group, int pack, int id) {
  Batch win(*this);
  int completed = GetCompletedLevels(group, pack);
  // Level ids count from 0. With 10 completed, winning id 10 earns a star and makes it 11;
  // replaying id 3 earns none and leaves 10, though the win still counts.
  if (id >= completed) {
    AddStar(1);
    completed = id + 1;
  }
  SetCompletedLevels(group, pack, id, completed);
  AddWinCount(1);
  win.Commit();
}

int PlayerProfile::GetCompletedLevels(int group, int id) const {
  return ReadChecked(ProgressKey(group, id), 0, 0, kLevelsInPack);
}

void PlayerProfile::SetCompletedLevels(int group, int id, int /*level*/, int value) {
  Store().SetInt(ProgressKey(group, id), value);
}

bool PlayerProfile::IsClassicPackUnlocked(int pack) {
  // The query can write: a classic pack opens once the pack before it in group 0 has all 80 levels
  // done, and that is recorded here on first asking. Pack 0 has no predecessor, so only its stored
  // key counts.
  if (pack >= 1 && GetCompletedLevels(0, pack - 1) >= kLevelsInPack) SetClassicPackUnlocked(pack);
  return Store().GetInt(ClassicUnlockKey(pack), 0) == 1;
}

// Asked for at every launch and by every pack tile, the unlock is nearly always held already: writing it
// again would still cost a durable commit each time.
void PlayerProfile::SetClassicPackUnlocked(int pack) {
  const std::string key = ClassicUnlockKey(pack);
  if (Store().GetInt(key, 0) != 1) Store().SetInt(key, 1);
}

bool PlayerProfile::IsPremiumPackUnlocked(int pack) const { return Store().GetInt(PremiumUnlockKey(pack), 0) == 1; }

void PlayerProfile::SetPremiumPackUnlocked(int pack) { Store().SetInt(PremiumUnlockKey(pack), 1); }

int PlayerProfile::GetCoin() const { return ReadChecked(kCoin, kStartingCoins, 0, kMaxCoins); }
// Clamps but raises no event; AddCoin and UseCoin do that themselves.
void PlayerProfile::SetCoin(int x) { Store().SetInt(kCoin, std::clamp(x, 0, kMaxCoins)); }

void PlayerProfile::AddCoin(int amount) {
  SetCoin(Saturated(GetCoin(), amount, 0, kMaxCoins));
  Raise(events::kCoinChanged);
}

void PlayerProfile::UseCoin(int amount) {
  // Negated as long long because -INT_MIN doesn't fit an int. Spending 100 out of 30 leaves 0
  // rather than being refused, so callers compare with GetCoin first where the full price matters.
  SetCoin(Saturated(GetCoin(), -static_cast<long long>(amount), 0, kMaxCoins));
  Raise(events::kCoinChanged);
}

int PlayerProfile::GetStar() const { return ReadChecked(kStar, 0, 0, kMaxStars); }
void PlayerProfile::SetStar(int x) { Store().SetInt(kStar, std::clamp(x, 0, kMaxStars)); }

void PlayerProfile::AddStar(int amount) {
  SetStar(Saturated(GetStar(), amount, 0, kMaxStars));
  Raise(events::kStarChanged);
}

// Stored 7 gives 1, just as ReadChecked would through its default, but with no log line.
int PlayerProfile::StoredSoundState() { return Store().GetInt(kSound, 1) == 0 ? 0 : 1; }
int PlayerProfile::StoredMusicState() { return Store().GetInt(kMusic, 1) == 0 ? 0 : 1; }
int PlayerProfile::GetSoundState() const { return ReadChecked(kSound, 1, 0, 1); }
int PlayerProfile::GetMusicState() const { return ReadChecked(kMusic, 1, 0, 1); }
int PlayerProfile::GetNotiState() const { return ReadChecked(kNoti, 1, 0, 1); }
void PlayerProfile::SetSoundState(int value) { Store().SetInt(kSound, value); }
void PlayerProfile::SetMusicState(int value) { Store().SetInt(kMusic, value); }
void PlayerProfile::SetNotiState(int value) { Store().SetInt(kNoti, value); }
int PlayerProfile::GetSymbolState() const { return Store().GetInt(kSymbols, 0); }
void PlayerProfile::SetSymbolState(int value) { Store().SetInt(kSymbols, value); }

int PlayerProfile::GetTotalWinCount() const { return ReadChecked(kWinCount, 0, 0, INT_MAX); }
void PlayerProfile::SetTotalWinCount(int x) { Store().SetInt(kWinCount, std::max(x, 0)); }
void PlayerProfile::AddWinCount(int amount) { SetTotalWinCount(Saturated(GetTotalWinCount(), amount, 0, INT_MAX)); }

void PlayerProfile::SetLastPackagePlayed(int group, int pack) {
  // One batch, so the group of one pack is never stored with the number of another.
  Batch played(*this);
  Store().SetInt(kLastGroup, group);
  Store().SetInt(kLastPack, pack);
  played.Commit();
}
int PlayerProfile::GetLastGroupPlayed() const { return Store().GetInt(kLastGroup, 0); }
int PlayerProfile::GetLastPackagePlayed() const { return Store().GetInt(kLastPack, 0); }

int PlayerProfile::GetGiftBoxCount() const { return ReadChecked(kGiftBox, 0, 0, INT_MAX); }
void PlayerProfile::AddGiftBoxCount() { Store().SetInt(kGiftBox, Saturated(GetGiftBoxCount(), 1, 0, INT_MAX)); }
void PlayerProfile::SetGiftBoxCount(int /*x*/) { Store().SetInt(kGiftBox, 0); }

}  // namespace pim
