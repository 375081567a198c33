// All persistent player state, read and written straight through the settings store.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "infra/game_events.h"
#include "infra/singleton.h"
#include "platform/io/settings_store.h"
#include "progress/daily_gift.h"

namespace pim {

// Stored numbers are checked where the profile uses them: a balance outside 0 … kMaxCoins, a star total
// outside 0 … kMaxStars, a negative count, a completed count outside 0 … 80 or a switch other than 0 or 1
// reads as its default, with one error line per key and run. Changes saturate at the ends of those ranges.
class PlayerProfile : public Singleton<PlayerProfile> {
 public:
  static constexpr int kMaxCoins = 999'999'999;
  static constexpr int kMaxStars = 18 * 80;  // one per level of every pack

  // Several changes as one event (a win; an unlock with its coin charge; a gift claim): stored together or
  // not at all, with their events raised once they are stored. Batches nest; the outermost one commits.
  //   PlayerProfile::Batch unlock(*profile);
  //   profile->UseCoin(100);
  //   profile->SetClassicPackUnlocked(3);
  //   unlock.Commit();
  class Batch {
   public:
    explicit Batch(PlayerProfile& profile);
    ~Batch();  // without Commit, nothing of it is stored and its events are dropped
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    bool Commit();

   private:
    void End(bool stored);
    PlayerProfile& m_Profile;
    SettingsTransaction m_Transaction;
    bool m_Done = false;
  };

  // Screens read the daily counter in their start hooks, so the profile's start hook runs first.
  static constexpr int kExecutionOrder = -1000;
  int ExecutionOrder() const override { return kExecutionOrder; }
  void Start() override;

  DailyGift& dailyGift() { return m_DailyGift; }
  // Pays the day's gift and moves the day counter on, stored together; false when no gift is owed (or the
  // store refused it).
  bool ClaimDailyGift(int coins);

  // The star, the progress and the win count of a win are one event.
  void OnLevelComplete(int group, int pack, int id);
  int GetCompletedLevels(int group, int id) const;
  void SetCompletedLevels(int group, int id, int level, int value);

  bool IsClassicPackUnlocked(int pack);
  void SetClassicPackUnlocked(int pack);
  bool IsPremiumPackUnlocked(int pack) const;
  void SetPremiumPackUnlocked(int pack);

  int GetCoin() const;
  void SetCoin(int x);
  // Each call is one stored event with its whole amount; what the player sees of it (coins flying, the
  // counter rising) comes after. A balance never goes below 0.
  void AddCoin(int amount);
  void UseCoin(int amount);
  int GetStar() const;
  void SetStar(int x);
  void AddStar(int amount);

  int GetSoundState() const;
  int GetMusicState() const;
  int GetNotiState() const;
  void SetSoundState(int value);
  void SetMusicState(int value);
  void SetNotiState(int value);
  // The colour-blind aid: a symbol on every tile, one per colour. Off unless switched on.
  int GetSymbolState() const;
  void SetSymbolState(int value);

  int GetTotalWinCount() const;
  void SetTotalWinCount(int x);
  void AddWinCount(int amount);

  void SetLastPackagePlayed(int group, int pack);
  int GetLastGroupPlayed() const;
  int GetLastPackagePlayed() const;

  int GetGiftBoxCount() const;
  void AddGiftBoxCount();
  void SetGiftBoxCount(int x);

  // The sound and music switches as stored, for scenes without a profile (the editor and its test play keep
  // their hands off the player's progress, not off the player's switches). Like the profile, a stored value
  // other than 0 or 1 reads as on.
  static int StoredSoundState();
  static int StoredMusicState();

  // The stored keys, shared with anything that must read the same values.
  static std::string ProgressKey(int group, int pack);
  static std::string ClassicUnlockKey(int pack);
  static std::string PremiumUnlockKey(int pack);

 private:
  void Raise(EventName event);
  int ReadChecked(const std::string& key, int def, int low, int high) const;

  DailyGift m_DailyGift;
  int m_BatchDepth = 0;
  std::vector<EventName> m_PendingEvents;
  mutable std::set<std::string, std::less<>> m_ReportedKeys;
};

}  // namespace pim
