// Main menu buttons and the daily gift of a later day.
#include "screens/ui_main_menu.h"

#include "progress/player_profile.h"
#include "screens/click_sound.h"
#include "screens/ui_manager.h"

namespace pim {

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

}  // namespace pim
