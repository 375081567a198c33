// One pack tile: name, description, progress, price, and its locked, in-progress or completed look.
#pragma once

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class GameObject;
class Label;
class UIImage;
struct PackageInfo;

class UIPackInfo : public Component {
 public:
  Label* m_TextName = nullptr;
  Label* m_TextDescription = nullptr;
  Label* m_TextProgression = nullptr;   // shown in the in-progress look
  Label* m_TextProgression1 = nullptr;  // shown in the completed look
  Label* m_TextPrice = nullptr;
  UIImage* m_ButtonImage = nullptr;
  UIImage* m_ProgressBar = nullptr;  // filled to the completed share, in the in-progress look
  GameObject* m_InComplete = nullptr;
  GameObject* m_Completed = nullptr;
  GameObject* m_Locked = nullptr;
  const Sprite* m_PackNotComplelted = nullptr;
  const Sprite* m_PackComplelted = nullptr;
  const Sprite* m_PackDisabled = nullptr;
  int m_Id = 0;
  int m_Group = 0;
  GameObject* m_CupImage = nullptr;

  enum class Look { Locked, InProgress, Completed };

  // Re-renders from the catalogue and the profile each time the tile is shown.
  void OnEnable() override;
  void SetData(int group, int id, const PackageInfo& data);
  void ShowCup();
  Look look() const { return m_Look; }

 private:
  bool m_HasData = false;
  Look m_Look = Look::Locked;
};

}  // namespace pim
