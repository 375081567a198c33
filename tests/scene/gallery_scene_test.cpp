// The gallery runs headless: its popup plays in, the scroll view follows a drag, and buttons answer taps.
#include "art/artwork.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/gallery_scene.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

class GalleryTest : public test::EngineTest {
 protected:
  GalleryTest() : EngineTest(1.0 / 60.0) {}
  void SetUp() override {
    SpriteLibrary::Clear();
    TextureStore::Clear();
    SpriteLibrary::Load(BuildArtwork(40));
    engine.RegisterScene("Gallery", BuildGalleryScene);
    engine.LoadScene("Gallery");
    Frames(1);
  }
  Vec2 CentreOf(const char* name) {
    Vec2 c[4];
    scene().Find(name)->GetComponent<RectTransform>()->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
};

TEST_F(GalleryTest, PopupScrollViewAndButtonsWork) {
  auto* popup = scene().Find("Popup")->GetComponent<Animator>();
  Frames(30);
  EXPECT_EQ(popup->GetCurrentStateName(), "Idle");

  auto* scroll = scene().Find("Viewport")->GetComponent<ScrollRect>();
  Vec2 at = CentreOf("Viewport");
  backend.PressAt(at);
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    backend.MoveTo(at + Vec2{0, 40.0f * static_cast<float>(i)});
    Frames(1);
  }
  backend.Release();
  Frames(1);
  EXPECT_GT(scroll->content->anchoredPosition.y, 100);

  int clicks = 0;
  scene().Find("Button Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  scene().Find("Button Disabled")->GetComponent<Button>()->onClick.AddListener([&] { clicks += 100; });
  for (const char* name : {"Button Play", "Button Disabled"}) {
    backend.PressAt(CentreOf(name));
    Frames(1);
    backend.Release();
    Frames(1);
  }
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pim
