// Hit-testing, clicks, disabled buttons, pressed feedback and drags handed to parents.
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_events.h"
#include "support/ui_fixture.h"

namespace pim {
namespace {

class EventSystemTest : public test::UITest {};

TEST_F(EventSystemTest, HitTestFindsTheTopmostLiveTarget) {
  UIImage* back = Panel("back", {540, 960}, {600, 600});
  UIImage* front = Panel("front", {540, 960}, {200, 200});
  UIImage* ghost = Panel("ghost", {540, 960}, {100, 100});
  ghost->raycastTarget = false;
  UIImage* hidden = Panel("hidden", {540, 960}, {50, 50});
  hidden->gameObject().SetActive(false);
  Frames(1);
  auto hit = [&](Vec2 c) { return EventSystem::RaycastAll(ToScreen(c)); };
  EXPECT_EQ(hit({540, 960}), &front->gameObject());  // later sibling drawn on top; ghost and hidden ignored
  EXPECT_EQ(hit({780, 960}), &back->gameObject());
  EXPECT_EQ(hit({100, 100}), nullptr);

  // A child drawn outside a clipping parent cannot be hit there.
  back->rectTransform()->clipChildren = true;
  UIImage* spill = Panel("spill", {550, 0}, {100, 100}, back->rectTransform());
  EXPECT_EQ(hit({790, 620}), nullptr);
  EXPECT_EQ(hit({790, 700}), &spill->gameObject());

  // A group that lets rays through hides its whole subtree from the pointer.
  auto* group = back->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(hit({780, 960}), nullptr);
  EXPECT_EQ(hit({540, 960}), &front->gameObject());

  // A canvas with a higher order is hit first.
  GameObject* top = scene().CreateObject("Top");
  top->AddComponent<RectTransform>();
  top->AddComponent<CanvasScaler>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  Panel("cover", {540, 960}, {300, 300}, top->GetComponent<RectTransform>());
  EXPECT_EQ(hit({540, 960})->name(), "cover");
  backend.MoveTo(ToScreen({540, 960}));
  Frames(1);
  EXPECT_TRUE(events->IsPointerOverGameObject());
}

class ButtonTest : public test::UITest {
 protected:
  void SetUp() override {
    image = Panel("button", {540, 960}, {300, 120});
    button = image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    other = Panel("other", {540, 400}, {300, 120});
    other->gameObject().AddComponent<Button>();
    Frames(1);
  }
  UIImage* image = nullptr;
  UIImage* other = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  Press({540, 960});
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(button->rectTransform()->feedbackScale, 0.95f);
  Release({560, 970});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button->rectTransform()->feedbackScale, 1);

  Press({540, 960});
  Release({540, 400});  // released over another button
  Press({540, 400});
  Release({540, 960});  // pressed elsewhere
  Press({540, 960});
  Release({100, 100});  // released over nothing
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
}

// A popup growing in moves its controls under a finger that stays put: what the player saw and pressed is
// what was tapped. A finger that slides off, or a control switched off meanwhile, is no tap.
TEST_F(ButtonTest, AControlThatMovesFromUnderAStillFingerIsStillClicked) {
  RectTransform* rect = button->rectTransform();
  const Vec2 home = rect->anchoredPosition;
  Press({540, 1010});
  rect->anchoredPosition = home + Vec2{0, -150};
  Release({540, 1010});
  EXPECT_EQ(clicks, 1);

  rect->anchoredPosition = home;
  Press({540, 960});
  Release({540, 1100});  // off the control as it was pressed, and off it now
  Press({540, 960});
  button->gameObject().SetActive(false);
  Release({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicksAndLooksDisabled) {
  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(image->tint, button->disabledColor);
  // It still covers what lies beneath, so a tap on it never reaches the board.
  backend.MoveTo(ToScreen({540, 960}));
  Frames(1);
  EXPECT_TRUE(events->IsPointerOverGameObject());

  button->SetInteractable(true);
  auto* group = image->gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// Records drags; optionally hands them to the parents instead, as a list inside a pager does.
class DragProbe : public UIElement,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  bool route = false;
  std::vector<std::string> log;
  void OnInitializePotentialDrag(PointerEventData& e) override { Handle("init", e, &IInitializePotentialDragHandler::OnInitializePotentialDrag); }
  void OnBeginDrag(PointerEventData& e) override { Handle("begin", e, &IBeginDragHandler::OnBeginDrag); }
  void OnDrag(PointerEventData& e) override { Handle("drag", e, &IDragHandler::OnDrag); }
  void OnEndDrag(PointerEventData& e) override { Handle("end", e, &IEndDragHandler::OnEndDrag); }

 private:
  template <class H>
  void Handle(const char* what, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (route) {
      UIEvents::SendToParents<H>(gameObject(), [&](H& h) { (h.*fn)(e); });
    } else {
      log.push_back(what);
    }
  }
};

TEST_F(ButtonTest, DragsStartPastTheThresholdCancelClicksAndCanGoToParents) {
  auto* pager = image->gameObject().AddComponent<DragProbe>();
  UIImage* list = Panel("list", {150, 60}, {200, 100}, image->rectTransform());
  auto* inner = list->gameObject().AddComponent<DragProbe>();
  inner->route = true;
  Frames(1);

  Press({540, 960});
  Move({545, 960});  // under the threshold: no drag yet
  EXPECT_EQ(pager->log, (std::vector<std::string>{"init"}));
  Move({500, 960});
  Move({450, 960});
  Release({450, 960});
  EXPECT_EQ(pager->log, (std::vector<std::string>{"init", "begin", "drag", "drag", "end"}));
  EXPECT_TRUE(inner->log.empty());
  EXPECT_EQ(clicks, 0);  // the press on the button became a drag
  EXPECT_EQ(events->pointer().pressPosition.x, ToScreen({540, 960}).x);
}

}  // namespace
}  // namespace pim
