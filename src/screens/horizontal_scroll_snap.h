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
  int m_CurrentScreen = 0;  // the page buttons' counter
  int m_CurrentPage = 0;    // the drag's counter

  void Start() override;
  void FixedUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void OnNextScreen();
  void OnBackScreen();
  void JumpToScreen(int idx);
  // 0 on the first page, 1 on the last; 0 with fewer than two pages.
  float GetPositionInPercentage() const;
  // The page the content is nearest to.
  int PageAtContent() const;

 private:
  void GlideTo(int page);
  void BuildPositions();
};

}  // namespace pim
