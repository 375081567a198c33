// The first-play tutorial: closing it plays three demonstration hints.
#pragma once

#include "infra/event_manager.h"
#include "platform/core/component.h"

namespace pim {

class LayoutRule;
class RectTransform;
class UIPopup;

class UITutorial : public Component {
 public:
  // Set by the layout: the card, which sits on the banner space, over the HUD's bottom bar, so the board and
  // the stored pieces it explains stay in view.
  RectTransform* m_Card = nullptr;
  // Where the card goes for the screen's shape and the banner's space, laid out again when the banner comes.
  LayoutRule* m_CardPlace = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // The hint demonstration starts, and the tutorial goes at once, without a closing animation.
  void OnClose();

 private:
  void PlaceCard();

  UIPopup* m_Popup = nullptr;  // on the same object: keeps it among the open popups
  Subscription m_BannerListener;
};

}  // namespace pim
