// Page choice at the end of a drag, the glide to the page, and the position as a fraction.
#include "screens/horizontal_scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace pim {

// Settles a scroll view on a page after a drag, an arrow or a jump. When a drag ends, a page is
// chosen, its x becomes the target and a flag starts the glide that the fixed steps carry out.
// Page i rests at x = -i times the page width, so going forward makes x more negative.
void HorizontalScrollSnap::Start() {
  m_ScrollRect = GetComponent<ScrollRect>();
  m_Lerp = false;
  BuildPositions();
}

void HorizontalScrollSnap::BuildPositions() {
  m_Positions.clear();
  for (int i = 0; i < std::max(1, Screens); ++i) m_Positions.push_back(-m_ChildSize * static_cast<float>(i));
}

int HorizontalScrollSnap::PageAtContent() const {
  if (!ScreensContainer || m_ChildSize <= 0) return 0;
  // Rounding picks the nearest page: with a width of 200, x = -290 gives 1.45 and page 1, x = -310
  // gives 1.55 and page 2. The clamp handles content pulled past either end.
  const int page = static_cast<int>(std::lround(-ScreensContainer->anchoredPosition.x / m_ChildSize));
  return std::clamp(page, 0, std::max(1, Screens) - 1);
}

int HorizontalScrollSnap::CurrentPage() const {
  if (!m_Lerp || m_ChildSize <= 0) return PageAtContent();
  const int page = static_cast<int>(std::lround(-m_LerpTarget / m_ChildSize));
  return std::clamp(page, 0, std::max(1, Screens) - 1);
}

// The screens move the content themselves when they open on a page, so the drag starts from where it is.
void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) {
  m_DragStartTime = Time::time();
  // Ends a running glide, which would otherwise pull the content away from the finger.
  m_Lerp = false;
  m_DragStartPage = PageAtContent();
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& e) {
  if (m_Lerp) return;
  if (m_Positions.empty()) BuildPositions();
  const float dx = e.position.x - e.pressPosition.x;
  const float dt = Time::time() - m_DragStartTime;
  const bool quick = dt < kQuickSwipe;
  const int last = static_cast<int>(m_Positions.size()) - 1;
  int page = m_DragStartPage;
  // A leftward drag has a negative dx and turns forward: -30 turns the page in 0.2 seconds but not
  // in 0.8, and -90 turns it at any speed. One drag moves one page at most, counted from where it
  // began.
  if ((dx < -kFarSwipe || (dx < -kNearSwipe && quick)) && page < last) ++page;
  else if ((dx > kFarSwipe || (dx > kNearSwipe && quick)) && page >= 1) --page;
  GlideTo(page);
  if (m_ScrollRect) m_ScrollRect->StopMovement();
}

void HorizontalScrollSnap::GlideTo(int page) {
  if (m_Positions.empty()) BuildPositions();
  page = std::clamp(page, 0, static_cast<int>(m_Positions.size()) - 1);
  m_LerpTarget = m_Positions[static_cast<std::size_t>(page)];
  m_Lerp = true;
  FrameDemand::NextFrame();
}

// The glide moves at fixed steps, which not every frame has: each frame asks for the next while it lasts.
void HorizontalScrollSnap::Update() {
  if (m_Lerp) FrameDemand::NextFrame();
}

void HorizontalScrollSnap::FixedUpdate() {
  if (!m_Lerp || !ScreensContainer) return;
  Vec2 p = ScreensContainer->anchoredPosition;
  // The cap at 1 keeps a long step from overshooting. A step of 0.02 seconds gives k = 0.1, so 200
  // left becomes 180.
  const float k = std::min(1.0f, Time::deltaTime() * kGlideRate);
  p.x += (m_LerpTarget - p.x) * k;
  p.y += (0 - p.y) * k;
  ScreensContainer->anchoredPosition = p;
  // Each step covers a share of what is left, so the last unit is closed by setting the target
  // exactly.
  if (std::fabs(p.x - m_LerpTarget) < 1) {
    ScreensContainer->anchoredPosition = {m_LerpTarget, 0};
    m_Lerp = false;
    if (m_ScrollRect) m_ScrollRect->horizontal = true;
  }
}

void HorizontalScrollSnap::OnNextScreen() { GlideTo(CurrentPage() + 1); }

void HorizontalScrollSnap::OnBackScreen() { GlideTo(CurrentPage() - 1); }

void HorizontalScrollSnap::JumpToScreen(int idx) {
  const float target = -static_cast<float>(idx) * m_ChildSize;
  if (m_ScrollRect) m_ScrollRect->StopMovement();
  if (ScreensContainer) ScreensContainer->anchoredPosition = {target, 0};
  m_LerpTarget = target;
  // The content is already in place; the flag lets the next fixed step finish as a glide does,
  // with horizontal scrolling turned on.
  m_Lerp = true;
  FrameDemand::NextFrame();
}

void HorizontalScrollSnap::ShowPage(int page) {
  page = std::clamp(page, 0, std::max(1, Screens) - 1);
  m_LerpTarget = -static_cast<float>(page) * m_ChildSize;
  m_Lerp = false;
  if (m_ScrollRect) m_ScrollRect->StopMovement();
  if (ScreensContainer) ScreensContainer->anchoredPosition = {m_LerpTarget, 0};
}

float HorizontalScrollSnap::GetPositionInPercentage() const {
  if (!ScreensContainer || m_Positions.size() < 2) return 0;
  const float span = m_Positions.back() - m_Positions.front();
  // Both differences are negative, so the quotient is positive: three pages of 200 with x = -100
  // give -100 / -400 = 0.25.
  return span == 0 ? 0 : (ScreensContainer->anchoredPosition.x - m_Positions.front()) / span;
}

}  // namespace pim
