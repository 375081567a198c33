// The gallery runs headless: its popup plays in, the scroll view follows a drag, and buttons answer taps.
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "support/gallery_fixture.h"

namespace pim {
namespace {

using test::GalleryTest;

// Runs the gallery scene with simulated input, checking in turn that the popup's animation
// settles, that a drag scrolls the content and that taps reach only enabled buttons.
TEST_F(GalleryTest, PopupScrollViewAndButtonsWork) {
  auto* popup = scene().Find("Popup")->GetComponent<Animator>();
  Frames(30);
  EXPECT_EQ(popup->GetCurrentStateName(), "Idle");

  auto* scroll = scene().Find("Viewport")->GetComponent<ScrollRect>();
  Vec2 at = CentreOf("Viewport");
  backend.PressAt(at);
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    // Each position is measured from the press point, so the pointer travels 40 units a frame and
    // ends 200 away.
    backend.MoveTo(at + Vec2{0, 40.0f * static_cast<float>(i)});
    Frames(1);
  }
  backend.Release();
  Frames(1);
  EXPECT_GT(scroll->content->anchoredPosition.y, 100);

  int clicks = 0;
  scene().Find("Gallery.Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Adding 100 makes the culprit visible: 1 means only Play answered once, 101 that the disabled
  // button fired too.
  scene().Find("Gallery.Disabled")->GetComponent<Button>()->onClick.AddListener([&] { clicks += 100; });
  for (const char* name : {"Gallery.Play", "Gallery.Disabled"}) test::TapScreen(backend, engine, CentreOf(name));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pim
