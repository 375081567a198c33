// The open popups in the order they opened, and which of them (or the screen) takes a back-key press.
#pragma once

#include <cstdint>
#include <vector>

namespace pim {

class UIPopup;

class PopupStack {
 public:
  PopupStack() { m_Open.reserve(16); }

  // The one opened last (topmost) at the end.
  const std::vector<UIPopup*>& open() const { return m_Open; }
  // Opening again moves a popup to the top, and the top one draws above the others.
  void Opened(UIPopup* popup);
  void Closed(UIPopup* popup);

  // A back press goes to the topmost popup only (popup), or to the screen (nullptr) only when no popup is
  // open and no screen change is pending; each press is taken once.
  bool TakeBackKey(const UIPopup* popup, bool changePending);

 private:
  std::vector<UIPopup*> m_Open;
  std::uint64_t m_BackKeyFrame = ~std::uint64_t{0};  // the frame whose back press was taken
};

}  // namespace pim
