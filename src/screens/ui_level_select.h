// Level selection: the 80 levels of a pack on four pages of 20, opening on the page of the next level.
#pragma once

#include <vector>

#include "infra/subscription.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace pim {

class GameObject;
class HorizontalScrollSnap;
class Label;
class RectTransform;
class UILevelButton;

class UILevelSelect : public Component {
 public:
  static constexpr int kButtonsPerPage = 20;
  static constexpr float kPageWidth = 1080;

  Template m_LevelButtonTemplate;
  std::vector<GameObject*> m_PageTransforms;
  HorizontalScrollSnap* m_ScrollSnap = nullptr;
  RectTransform* m_WhiteDot = nullptr;
  RectTransform* m_LeftAnchor = nullptr;
  RectTransform* m_RightANchor = nullptr;
  RectTransform* m_Content = nullptr;
  std::vector<UILevelButton*> m_Buttons;
  int m_Group = 0;
  int m_PackageID = 0;
  Label* m_PackName = nullptr;

  void Update() override;

  void SetPackage(int group, int id);
  void OnLevelClick(int level);
  void OnBack();

 private:
  void CreateLevelButtons();
};

}  // namespace pim
