// Telling a frame that would look different from the one on the screen, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/shown_frame.h"
#include "platform/render/texture_store.h"

namespace pim {
namespace {

// Asks ShownFrame about one small scene over and over, changing a single thing in between. List()
// builds a new draw list on each call, so two frames can only match by content, not by being the
// same object. Differs also remembers what it was given: a frame reported as changed is the
// unchanged one on the next call, until Forget drops it.
struct Picture {
  Vec2 at{10, 10};
  Color tint = Color::White();
  TextureId texture = kNoTexture;
  bool clipped = false;
  RectF clip{0, 0, 50, 50};
  Color background = Color::Black();
  int width = 100, height = 100;

  DrawList List() const {
    DrawList list;
    const Vec2 corners[4] = {at, {at.x + 20, at.y}, {at.x + 20, at.y + 20}, {at.x, at.y + 20}};
    // The default clip covers the whole default quad, which spans 10 to 30 both ways, so the clip
    // case requires the clip itself to count, even where it cuts nothing off. It is popped before
    // the triangle, which stays the same in every case.
    if (clipped) list.PushClip(clip);
    list.AddQuad(texture, corners, {0, 0, 1, 1}, tint);
    if (clipped) list.PopClip();
    const Vec2 tri[3] = {{60, 60}, {80, 60}, {70, 80}}, uv[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
    list.AddTriangle(kNoTexture, tri, uv, Color::Hex(0x336699));
    return list;
  }
};

TEST(ShownFrameTest, OnlyAFrameThatWouldLookDifferentCountsAsChanged) {
  TextureStore::Clear();
  const TextureId page = TextureStore::Add("page", 2, 2, std::vector<std::uint8_t>(16, 255));
  const TextureId other = TextureStore::Add("other", 2, 2, std::vector<std::uint8_t>(16, 128));
  struct Case {
    const char* what;
    std::function<void(Picture&)> change;
    bool differs;
  };
  // The case with new pixels leaves the Picture alone and changes only the store, so the draw list
  // still names the same texture id. Those pixels stay replaced for later cases, which does not
  // matter because each starts with its own ShownFrame.
  const Case cases[] = {
      {"the same frame again", [](Picture&) {}, false},
      {"a quad moved a fraction of a pixel", [](Picture& s) { s.at.x += 0.25f; }, true},
      {"a quad recoloured", [](Picture& s) { s.tint = Color::Hex(0xFF8800); }, true},
      {"a quad faded", [](Picture& s) { s.tint.a = 0.5f; }, true},
      {"another texture", [other](Picture& s) { s.texture = other; }, true},
      {"new pixels in the same texture", [page](Picture&) { TextureStore::Replace(page, std::vector<std::uint8_t>(16, 7)); }, true},
      {"a clip", [](Picture& s) { s.clipped = true; }, true},
      {"another clear colour", [](Picture& s) { s.background = Color::Hex(0x102030); }, true},
      {"a window resized", [](Picture& s) { s.width = 120; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownFrame shown;
    Picture scene;
    scene.texture = page;
    EXPECT_TRUE(shown.Differs(scene.List(), scene.background, scene.width, scene.height)) << "nothing shown yet";
    EXPECT_FALSE(shown.Differs(scene.List(), scene.background, scene.width, scene.height));
    c.change(scene);
    EXPECT_EQ(shown.Differs(scene.List(), scene.background, scene.width, scene.height), c.differs);
    EXPECT_FALSE(shown.Differs(scene.List(), scene.background, scene.width, scene.height)) << "now it is the one shown";
    shown.Forget();
    EXPECT_TRUE(shown.Differs(scene.List(), scene.background, scene.width, scene.height)) << "the screen lost it";
  }
  TextureStore::Clear();
}

}  // namespace
}  // namespace pim
