// Buying a pack: one charge per purchase, however often the button is tapped.
#include "screens/ui_unlock.h"

#include <string>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "rules/pack_catalogue.h"
#include "screens/click_sound.h"
#include "screens/pack_texts.h"
#include "screens/ui_manager.h"
#include "screens/ui_popup.h"

namespace pim {
namespace {

void SetText(Label* label, LocalText text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void UIUnlockBase::OnUnlock() {
  PlayButtonClick();
  UIPopup* popup = GetComponent<UIPopup>();
  // A popup on its way out has already sold its pack.
  if (popup && popup->closing()) return;
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) return;
  if (IsUnlocked()) {
    if (popup) popup->Hide();
    return;
  }
  if (profile->GetCoin() < price) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowShop(price);
    return;
  }
  // The charge and the unlock are stored together or not at all.
  PlayerProfile::Batch purchase(*profile);
  profile->UseCoin(price);
  Unlock();
  if (!purchase.Commit()) return;  // nothing was stored; the popup stays for another try
  EventManager::TriggerEvent(UnlockedEvent());
  if (popup) popup->Hide();
  else gameObject().SetActive(false);
}

void UIUnlockBase::OnClose() { PlayButtonClick(); }

bool UIUnlock::SetPackID(int id) {
  if (id < 0 || id >= static_cast<int>(kPremiumPackages.size())) {
    Log::Error("UIUnlock: no premium pack " + std::to_string(id));
    return false;
  }
  const PackageInfo& pack = kPremiumPackages[static_cast<std::size_t>(id)];
  packID = id;
  price = pack.coinNeedToUnlock;
  SetText(m_TextPrice, LocalNumber(price));
  SetText(m_TextTitlte, PackTitle(1, id));
  return true;
}

bool UIUnlock::IsUnlocked() const {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile && profile->IsPremiumPackUnlocked(packID);
}

void UIUnlock::Unlock() {
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetPremiumPackUnlocked(packID);
}

bool UIUnlockClassic::SetPackID(int id) {
  if (id < 1 || id >= static_cast<int>(kBasicPackages.size())) {
    Log::Error("UIUnlockClassic: no classic pack " + std::to_string(id) + " to unlock");
    return false;
  }
  packID = id;
  // The pack before, whose finish opens this one, where the price of the other popup goes.
  SetText(m_TextPrice, PackTitle(0, id - 1));
  SetText(m_TextTitlte, PackTitle(0, id));
  return true;
}

bool UIUnlockClassic::IsUnlocked() const {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile && profile->IsClassicPackUnlocked(packID);
}

void UIUnlockClassic::Unlock() {
  if (PlayerProfile* profile = PlayerProfile::Instance()) profile->SetClassicPackUnlocked(packID);
}

}  // namespace pim
