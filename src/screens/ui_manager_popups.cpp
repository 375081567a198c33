// The popups: opening and closing them over play, the ones the flow opens, and the back key's way to them.
#include "screens/ui_manager.h"

#include "infra/yielders.h"
#include "platform/core/input.h"
#include "platform/io/application.h"
#include "puzzle/game_manager.h"
#include "screens/screen_flow_util.h"
#include "screens/ui_language_list.h"
#include "screens/ui_panel_pause.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate.h"
#include "screens/ui_unlock.h"

namespace pim {

using namespace screen_flow;

// Keeps the set of open popups in step with the level beneath them, and holds the calls that open
// each one. PopupOpened and PopupClosed update m_Popups first and then tell the game whether it is
// covered; opening also cancels a drag in progress. The openers do nothing to a popup that fails
// the Present check, and the back key queries pass through TakeBackKey on the current instance.
void UIManager::PopupOpened(UIPopup* popup) {
  m_Popups.Opened(popup);
  if (GameManager* game = GameManager::Instance()) {
    game->CancelDrag();
    game->SetCovered(true);
  }
}

// The list is updated before it is read, so closing one of two popups leaves the game covered and
// closing the second uncovers it.
void UIManager::PopupClosed(UIPopup* popup) {
  m_Popups.Closed(popup);
  if (GameManager* game = GameManager::Instance()) game->SetCovered(!m_Popups.open().empty());
}

// Nothing opened over one level stays open over the next.
void UIManager::CloseLeftoverPopups() {
  const std::vector<UIPopup*>& open = m_Popups.open();
  // The reference follows the live list, which is expected to shrink as popups close. The count
  // taken at the start bounds the loop, so a popup that stayed listed could not keep it running.
  for (std::size_t left = open.size(); left > 0 && !open.empty(); --left) open.back()->gameObject().SetActive(false);
}

void UIManager::ShowShop(int price) {
  m_ShopPrice = price;
  ShowPanel(m_Store, "free-coins panel", true);
}

void UIManager::ShowSetting() {
  if (Present(m_SettingMenu, "settings panel")) SetActive(m_SettingMenu, true);
}

void UIManager::ShowLanguageList() {
  if (Present(m_LanguageList, "language list")) SetActive(m_LanguageList, true);
}

void UIManager::ShowRatePopup() {
  if (Present(m_Rate, "rate popup")) SetActive(m_Rate, true);
}

void UIManager::ShowDailyGift() { ShowPanel(m_DailyGift, "daily reward popup"); }

void UIManager::ShowUnlockPopup(int id) {
  if (!Present(m_Unlock, "premium unlock popup")) return;
  SetActive(m_Unlock, true);
  // The popup is already active when the id is given; an id that SetPackID refuses closes it again
  // at once.
  if (!m_Unlock->SetPackID(id)) SetActive(m_Unlock, false);
}

void UIManager::ShowUnlockClassicPopup(int id) {
  if (!Present(m_UnlockClassic, "classic unlock popup")) return;
  SetActive(m_UnlockClassic, true);
  if (!m_UnlockClassic->SetPackID(id)) SetActive(m_UnlockClassic, false);
}

void UIManager::ShowExitPopup() {
  if (Present(m_ExitPopup, "exit popup")) SetActive(m_ExitPopup, true);
}

void UIManager::OnExit() { Application::Quit(); }

void UIManager::ShowHintTuto() { m_HintDemo = StartCoroutine(CoShowHintTuto()); }

bool UIManager::HintDemoRunning() const {
  const CoroutineScheduler* sequences = CoroutineScheduler::Current();
  return sequences && sequences->IsRunning(m_HintDemo);
}

Coroutine UIManager::CoShowHintTuto() {
  for (int i = 0; i < 3; ++i) {
    co_await Yielders::Get(0.25f);
    // Looked up after each wait, because the game may have gone while the coroutine slept. The
    // hints fall at roughly 0.25, 0.5 and 0.75 seconds.
    if (GameManager* game = GameManager::Instance()) game->OnHint();
  }
}

bool UIManager::BackKeyForScreen() {
  UIManager* ui = Instance();
  // The null popup marks the asker as a screen; without a manager the raw key state answers.
  return ui ? ui->TakeBackKey(nullptr) : Input::BackKeyDown();
}

bool UIManager::BackKeyForPopup(const UIPopup& popup) {
  UIManager* ui = Instance();
  return ui ? ui->TakeBackKey(&popup) : Input::BackKeyDown();
}

}  // namespace pim
