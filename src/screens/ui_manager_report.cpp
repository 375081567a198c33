// What the screen flow tells the state report: the screen and the open popups, topmost last.
#include "screens/ui_manager.h"

#include "screens/ui_popup.h"

namespace pim {

const char* UIManager::ScreenName(ScreenState screen) {
  switch (screen) {
    case ScreenState::MainMenu: return "UIMainMenu";
    case ScreenState::PackageSelect: return "UIPackageSelect";
    case ScreenState::LevelSelect: return "UILevelSelect";
    case ScreenState::Ingame: return "UIIngame";
  }
  return "";
}

void UIManager::ReportState(StateJson& report) const {
  report["screen"] = ScreenName(m_Screen);
  StateJson popups = StateJson::array();
  for (const UIPopup* popup : m_Popups.open()) popups.push_back(popup->m_ReportName);
  report["popups"] = std::move(popups);
}

}  // namespace pim
