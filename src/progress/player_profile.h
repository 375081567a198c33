// All persistent player state, read and written straight through the settings store.
#pragma once

#include <string>

#include "infra/singleton.h"
#include "progress/daily_gift.h"

namespace pim {

class PlayerProfile : public Singleton<PlayerProfile> {
 public:
  // Screens read the daily counter in their start hooks, so the profile's start hook runs first.
  static constexpr int kExecutionOrder = -1000;
  int ExecutionOrder() const override { return kExecutionOrder; }
  void Start() override;

  DailyGift& dailyGift() { return m_DailyGift; }

  void OnLevelComplete(int group, int pack, int id);
  int GetCompletedLevels(int group, int id) const;
  void SetCompletedLevels(int group, int id, int level, int value);

  bool IsClassicPackUnlocked(int pack);
  void SetClassicPackUnlocked(int pack);
  bool IsPremiumPackUnlocked(int pack) const;
  void SetPremiumPackUnlocked(int pack);

  int GetCoin() const;
  void SetCoin(int x);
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

  int GetTotalWinCount() const;
  void SetTotalWinCount(int x);
  void AddWinCount(int amount);

  void SetLastPackagePlayed(int group, int pack);
  int GetLastGroupPlayed() const;
  int GetLastPackagePlayed() const;

  int GetGiftBoxCount() const;
  void AddGiftBoxCount();
  void SetGiftBoxCount(int x);

  // The stored keys, shared with anything that must read the same values.
  static std::string ProgressKey(int group, int pack);
  static std::string ClassicUnlockKey(int pack);
  static std::string PremiumUnlockKey(int pack);

 private:
  DailyGift m_DailyGift;
};

}  // namespace pim
