// Building the level buttons once, rendering a pack's progress into them, starting a level.
#include "screens/ui_level_select.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "rules/pack_catalogue.h"
#include "screens/click_sound.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/pack_texts.h"
#include "screens/paged_screen.h"
#include "screens/ui_level_button.h"
#include "screens/ui_manager.h"

namespace pim {

// Builds the level buttons when a pack is first set, paints that pack's progress into them and
// passes taps on to the UIManager. The same buttons serve every pack: SetPackage stores the group
// and pack, and OnLevelClick reads them at the tap, so a listener needs only its level index. That
// index counts from 0, while the label shows it plus one.
void UILevelSelect::CreateLevelButtons() {
  if (!m_LevelButtonTemplate.valid() || m_PageTransforms.empty()) {
    Log::Error("UILevelSelect: no button template or pages");
    return;
  }
  m_Buttons.reserve(kLevelsPerPack);
  // Starting at the current size lets a call after an early return carry on without doubling
  // buttons.
  for (int i = static_cast<int>(m_Buttons.size()); i < kLevelsPerPack; ++i) {
    // Level index 45 goes to page 2 (45 / 20); with fewer pages wired, the surplus lands on the
    // last one.
    const std::size_t page = std::min(static_cast<std::size_t>(i / kButtonsPerPage), m_PageTransforms.size() - 1);
    GameObject* object = gameObject().scene().Instantiate(m_LevelButtonTemplate, {}, {}, &m_PageTransforms[page]->transform());
    object->transform().SetLocalScale({1, 1, 1});
    auto* button = object->GetComponent<UILevelButton>();
    if (!button) {
      Log::Error("UILevelSelect: the button template has no UILevelButton");
      return;
    }
    button->SetLeveLNumber(i + 1);
    if (Transform* child = object->transform().Find("LevelButton")) {
      if (auto* control = child->gameObject().GetComponent<Button>()) {
        control->onClick.AddListener([this, i] { OnLevelClick(i); });
        control->id = "UILevelSelect.level." + std::to_string(i);
        if (!button->m_Button) button->m_Button = control;
      }
    }
    m_Buttons.push_back(button);
  }
}

void UILevelSelect::SetPackage(int group, int id) {
  if (static_cast<int>(m_Buttons.size()) < kLevelsPerPack) CreateLevelButtons();
  m_Group = group;
  m_PackageID = id;
  int count = kLevelsPerPack;
  if (const PackageInfo* info = FindPackage(group, id)) {
    count = std::min(info->totalLevels, static_cast<int>(m_Buttons.size()));
    if (m_PackName) m_PackName->SetText(PackTitle(group, id));
  }
  // Repeated for a pack the catalogue lacks, where count is still kLevelsPerPack, so the loop
  // stays within the buttons that exist.
  count = std::min(count, static_cast<int>(m_Buttons.size()));
  PlayerProfile* profile = PlayerProfile::Instance();
  const int completed = profile ? profile->GetCompletedLevels(group, id) : 0;
  for (int i = 0; i < count; ++i) {
    // With 3 levels completed, buttons 0 to 2 are completed, 3 is current and the rest are locked.
    const int status = i < completed ? UILevelButton::kCompleted : i == completed ? UILevelButton::kCurrent : UILevelButton::kLocked;
    m_Buttons[static_cast<std::size_t>(i)]->SetStatus(status);
  }
  // A finished pack opens on its last page, not one past it.
  const int pages = std::max(1, static_cast<int>(m_PageTransforms.size()));
  // With four pages, 80 completed levels give 80 / 20 = 4, clamped to page 3; 45 give page 2.
  const int page = std::clamp(completed / kButtonsPerPage, 0, pages - 1);
  if (m_ScrollSnap) m_ScrollSnap->ShowPage(page);
  else if (m_Content) m_Content->anchoredPosition = {-kPageWidth * static_cast<float>(page), 0};
}

void UILevelSelect::OnLevelClick(int level) {
  Log::Info("Level clicked: " + std::to_string(level));
  if (UIManager* ui = UIManager::Instance()) ui->OnPlay(m_Group, m_PackageID, level, false);
  PlayButtonClick();
}

void UILevelSelect::OnBack() {
  if (UIManager* ui = UIManager::Instance()) ui->OnBackLevelSelect();
  PlayButtonClick();
}

void UILevelSelect::Update() {
  FollowSwipe(m_WhiteDot, m_LeftAnchor, m_RightANchor, m_ScrollSnap);
  if (UIManager::BackKeyForScreen()) OnBack();
}


}  // namespace pim
