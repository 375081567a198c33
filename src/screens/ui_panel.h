// The base of every screen and panel the screen flow shows and hides without knowing its kind.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace pim {

// The screen flow shows a panel by activating its object and hides it by deactivating it; Refresh brings the
// panel up to date with the profile and the play controller (the result, the counters). A panel that opens
// over a screen (the shop, the daily reward, the mystery box, the result) also carries a UIPopup on the same
// object, so the back key reaches it first and the state report names it.
class UIPanel : public Component {
 public:
  virtual void Refresh() {}

  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
  bool IsShowing() const { return gameObject().activeInHierarchy(); }
};

}  // namespace pim
