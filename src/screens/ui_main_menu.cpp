// Main menu buttons, the daily gift of a later day, the bottom bar above the banner.
#include "screens/ui_main_menu.h"

#include "infra/event_manager.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "screens/click_sound.h"
#include "screens/ui_manager.h"

namespace pim {

void UIMainMenu::Awake() {
  m_BannerListener = EventManager::Listen(events::kBannerSizeUpdated, this, [this] { OnBannerSizeUpdated(); });
}

// The profile has found whether a gift is owed by now (its start hook runs first). The first day's gift
// waits for the result panel.
void UIMainMenu::Start() {
  PlayerProfile* profile = PlayerProfile::Instance();
  UIManager* ui = UIManager::Instance();
  if (!profile || !ui) return;
  DailyGift& gift = profile->dailyGift();
  if (gift.HasNewGift() && !gift.IsFirstDayOfPlay()) {
    ui->ShowDailyGift();
    gift.Showed();
  }
}

void UIMainMenu::Update() {
  if (!UIManager::BackKeyForScreen()) return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowExitPopup();
}

void UIMainMenu::OnPlay() {
  if (UIManager* ui = UIManager::Instance()) ui->OnPlay();
  PlayButtonClick();
}

void UIMainMenu::OnSetting() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowSetting();
  PlayButtonClick();
}

void UIMainMenu::OnRate() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowRatePopup();
  PlayButtonClick();
}

void UIMainMenu::OnShop() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowShop();
  PlayButtonClick();
}

void UIMainMenu::OnBannerSizeUpdated() {
  UIManager* ui = UIManager::Instance();
  if (m_BottomBar && ui) m_BottomBar->anchoredPosition = {0, ui->BannerSpace()};
}

}  // namespace pim
