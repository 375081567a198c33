// The two pack unlock popups: a premium pack for its coin price, a classic pack for 100 coins.
#pragma once

#include "infra/game_events.h"
#include "platform/core/component.h"

namespace pim {

class Label;

// What both popups share; the group decides which catalogue and which unlock key.
class UIUnlockBase : public Component {
 public:
  Label* m_TextTitlte = nullptr;
  Label* m_TextPrice = nullptr;
  int packID = 0;
  int price = 100;

  // False, and nothing changes, for a pack the popup cannot offer.
  virtual bool SetPackID(int id) = 0;
  // Buys the pack, or opens the free-coins panel when the balance is short.
  void OnUnlock();
  void OnClose();

 protected:
  virtual bool IsUnlocked() const = 0;
  virtual void Unlock() = 0;
  virtual EventName UnlockedEvent() const = 0;
};

class UIUnlock : public UIUnlockBase {
 public:
  bool SetPackID(int id) override;

 protected:
  bool IsUnlocked() const override;
  void Unlock() override;
  EventName UnlockedEvent() const override { return events::kPremiumPackUnpacked; }
};

class UIUnlockClassic : public UIUnlockBase {
 public:
  // Classic pack 0 is always open, so the classic popup offers packs from 1 on.
  bool SetPackID(int id) override;

 protected:
  bool IsUnlocked() const override;
  void Unlock() override;
  EventName UnlockedEvent() const override { return events::kClassicPackUnpacked; }
};

}  // namespace pim
