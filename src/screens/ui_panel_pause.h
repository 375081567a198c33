// The settings panel (over the main menu) and the pause panel (over play): four switches, and in its pause
// role the way back to level selection.
#pragma once

#include <array>

#include "infra/subscription.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class Label;
class UIImage;

class UIPanelPause : public Component {
 public:
  using Faces = std::array<const Sprite*, 2>;  // off at 0, on at 1

  UIImage* m_ButtonMusic = nullptr;
  UIImage* m_ButtonSound = nullptr;
  UIImage* m_ButtonNoti = nullptr;
  UIImage* m_ButtonSymbols = nullptr;
  Label* m_TextMusic = nullptr;
  Label* m_TextSound = nullptr;
  Label* m_TextNoti = nullptr;
  Label* m_TextSymbols = nullptr;
  Faces m_SoundSprite{};
  Faces m_MusicSprite{};
  Faces m_NotiSprite{};
  Faces m_SymbolSprite{};
  Label* m_TextTitle = nullptr;
  Label* m_TextLanguage = nullptr;  // the settings role only: the language in use, in its own name

  // Each showing reads the switches afresh: the other instance may have changed them.
  void OnEnable() override;
  void Awake() override;

  void OnSound();
  void OnMusic();
  void OnNoti();
  void OnSymbols();
  void OnLanguage();
  void OnBackToLevel();
  void OnClose();
  void SetAsSetting();
  void SetAsPause();

  // A stored switch reads as on unless it holds 0.
  static int SwitchState(int stored) { return stored == 0 ? 0 : 1; }

 private:
  void RefreshButtonState();

  Subscription m_LanguageChange;
};

}  // namespace pim
