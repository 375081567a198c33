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
  // open; each press is taken once. While a screen change is pending nothing takes it: one press is held.
  bool TakeBackKey(const UIPopup* popup, bool changePending);
  // Called every frame by the screen flow, so a press is held even when nothing asks for it.
  void HoldBackKey(bool changePending);
  // The change has run: a held press is pressed again in the next frame, for whatever shows then.
  void ChangeEnded();

 private:
  bool Pressed() const;

  std::vector<UIPopup*> m_Open;
  std::uint64_t m_BackKeyFrame = ~std::uint64_t{0};  // the frame whose back press was taken
  bool m_Held = false;                                // a press came during the pending change
  std::uint64_t m_HeldFrame = ~std::uint64_t{0};      // the frame that a held press is given to
};

}  // namespace pim
