// Artwork turned into named sprites: tiles render in their colour with the apex where the name says.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/base/log.h"
#include "art/artwork.h"
#include "platform/render/camera.h"
#include "art/palette.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_store.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

int Distance(Pixel p, Color c) {
  const Rgba8 q = Image::ToRgba8(c);
  return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

// The palette colour a pixel is closest to.
int NearestPiece(Pixel p) {
  int best = 0;
  for (int k = 1; k < Palette::kPieceColours; ++k) {
    if (Distance(p, Palette::Piece(k)) < Distance(p, Palette::Piece(best))) best = k;
  }
  return best;
}

class SpriteLibraryTest : public test::EngineTest {
 protected:
  // Drawing the artwork is slow, so the suite draws it once; each test loads it into its own fresh library.
  static void SetUpTestSuite() { s_Art = new ArtworkSet(BuildArtwork(100)); }
  static void TearDownTestSuite() {
    delete s_Art;
    s_Art = nullptr;
  }

  SpriteLibraryTest() {
    s_Loaded = SpriteLibrary::Load(*s_Art);
    GameObject* cam = scene().CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  }

  static inline ArtworkSet* s_Art = nullptr;
  static inline int s_Loaded = 0;
};

TEST_F(SpriteLibraryTest, TilesDrawInTheirColourPointingTheWayTheirNameSays) {
  EXPECT_GE(s_Loaded, 24 + 20);
  SoftwareFrameRenderer frame(1080, 1920);
  for (int colour : {0, 4, 7, 11}) {
    for (bool up : {true, false}) {
      const Sprite* sprite = SpriteLibrary::Get("tile_" + std::to_string(2 * colour + (up ? 0 : 1)));
      ASSERT_NE(sprite, nullptr);
      GameObject* o = scene().CreateObject("tile");
      o->AddComponent<SpriteRenderer>(sprite);
      ASSERT_TRUE(frame.Render());
      // 100 pixels per unit around the centre (540, 960): the triangle is 128 wide and about 95 high.
      const int apexY = up ? 930 : 990;
      const int baseY = up ? 995 : 925;
      EXPECT_EQ(NearestPiece(frame.At(540, apexY)), colour) << colour << (up ? " up" : " down");
      EXPECT_EQ(NearestPiece(frame.At(540, baseY)), colour) << colour << (up ? " up" : " down");
      // Beside the apex lies the background; beside the base corners the tile itself.
      EXPECT_EQ(frame.At(540 - 45, apexY), (Pixel{0, 0, 0, 255})) << colour;
      EXPECT_EQ(NearestPiece(frame.At(540 - 35, baseY)), colour) << colour;
      scene().Destroy(o);
      scene().FlushDestroys();
    }
  }
}

TEST_F(SpriteLibraryTest, LookupsKeepTheirAddressAndMissingNamesAreLogged) {
  const Sprite* coin = SpriteLibrary::Get("coin");
  ASSERT_NE(coin, nullptr);
  Sprite moved = *coin;
  moved.size = {3, 3};
  EXPECT_EQ(SpriteLibrary::Add(moved), coin);
  EXPECT_EQ(coin->size.x, 3);

  CaptureLogSink log;
  EXPECT_EQ(SpriteLibrary::Get("tile_99"), nullptr);
  EXPECT_TRUE(log.ContainsError("Sprite 'tile_99' is not in the sprite library"));
}

}  // namespace
}  // namespace pim
