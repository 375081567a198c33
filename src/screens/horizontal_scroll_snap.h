// Turns a horizontal scroll view into pages: a drag ends by gliding to the nearest, next or previous page.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

namespace pim {

class RectTransform;
class ScrollRect;

// Sits on the scroll view's object and hears its drag beginnings and ends.
class HorizontalScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  static constexpr float kFarSwipe = 80;    // pixels that always turn the page
  static constexpr float kNearSwipe = 10;   // pixels that turn it when quick
  static constexpr float kQuickSwipe = 0.5f;  // seconds
  static constexpr float kGlideRate = 5;    // share of the remaining way per second of fixed steps

  RectTransform* ScreensContainer = nullptr;
  int Screens = 1;
  std::vector<float> m_Positions;
  ScrollRect* m_ScrollRect = nullptr;
  float m_LerpTarget = 0;
  bool m_Lerp = false;
  float m_ChildSize = 200;
  float m_DragStartTime = 0;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void OnNextScreen();
  void OnBackScreen();
  void JumpToScreen(int idx);
  // Stands on the page at once, as a screen does when it opens: a glide left from an earlier visit ends.
  void ShowPage(int page);
  // 0 on the first page, 1 on the last; 0 with fewer than two pages.
  float GetPositionInPercentage() const;
  // The page the content is nearest to.
  int PageAtContent() const;
  // The page the content is gliding to, or else the one it is nearest to: where the arrows step from, so two
  // quick taps turn two pages. No counter is kept beside the content, which the screens also move.
  int CurrentPage() const;

 private:
  void GlideTo(int page);
  void BuildPositions();

  int m_DragStartPage = 0;  // the page on screen when the finger went down
};

}  // namespace pim
