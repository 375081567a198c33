// Frames rendered in software and read back: colours, visibility, depth order, overlays and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/sdl_draw_list_renderer.h"
#include "platform/backend/sdl/software_frame_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_store.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

constexpr Color kBackground = Color::Hex(0x102030);
constexpr Pixel kBackgroundPixel{0x10, 0x20, 0x30, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

// A white triangle pointing up, transparent around it: the shape of a tile.
std::vector<std::uint8_t> UpTriangle(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y) {
    float half = (y + 0.5f) / size * size * 0.5f;
    for (int x = 0; x < size; ++x) {
      if (std::abs(x + 0.5f - size * 0.5f) > half) continue;
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = p[3] = 255;
    }
  }
  return rgba;
}

class FrameRenderTest : public test::EngineTest {
 protected:
  FrameRenderTest() : frame(1080, 1920) {
    GameObject* cam = scene().CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    TextureStore::Clear();
    square.texture = TextureStore::Add("white", 4, 4, std::vector<std::uint8_t>(64, 255));
    square.size = {2, 2};
    tile.texture = TextureStore::Add("tile", 64, 64, UpTriangle(64));
    tile.size = {2, 2};
  }

  SpriteRenderer* Place(const Sprite& s, Vec3 at, Color c) {
    GameObject* o = scene().CreateObject("sprite");
    o->transform().SetLocalPosition(at);
    return o->AddComponent<SpriteRenderer>(&s, c);
  }

  // The frame's centre pixel: world (0, 0) at 100 pixels per unit.
  Pixel Centre() {
    EXPECT_TRUE(frame.Render());
    return frame.At(540, 960);
  }

  SoftwareFrameRenderer frame;
  Camera* camera = nullptr;
  Sprite square, tile;
};

TEST_F(FrameRenderTest, TileKeepsItsColourAndPointsUp) {
  Place(tile, {0, 0, 0}, Color{1, 0, 0, 1});
  ASSERT_TRUE(frame.Render());
  // The tile spans pixels 440..640 and 860..1060; its apex is at the top centre.
  EXPECT_EQ(frame.At(540, 866), kRed);
  EXPECT_EQ(frame.At(460, 1050), kRed);
  EXPECT_EQ(frame.At(620, 1050), kRed);
  EXPECT_EQ(frame.At(450, 870), kBackgroundPixel);  // beside the apex: outside the triangle
  EXPECT_EQ(frame.At(540, 1065), kBackgroundPixel);
}

TEST_F(FrameRenderTest, HiddenSpritesDrawNothing) {
  struct Case {
    const char* how;
    bool (*hide)(Scene&, SpriteRenderer*);  // true when the object is gone
  };
  const Case cases[] = {
      {"object inactive", [](Scene&, SpriteRenderer* r) { r->gameObject().SetActive(false); return false; }},
      {"parent inactive",
       [](Scene& s, SpriteRenderer* r) {
         GameObject* parent = s.CreateObject("parent");
         r->transform().SetParent(&parent->transform());
         parent->SetActive(false);
         return false;
       }},
      {"renderer disabled", [](Scene&, SpriteRenderer* r) { r->SetEnabled(false); return false; }},
      {"fully transparent", [](Scene&, SpriteRenderer* r) { r->SetAlpha(0); return false; }},
      {"no sprite", [](Scene&, SpriteRenderer* r) { r->sprite = nullptr; return false; }},
      {"destroyed", [](Scene& s, SpriteRenderer* r) {
         s.Destroy(&r->gameObject());
         s.FlushDestroys();
         return true;
       }}};
  for (const Case& c : cases) {
    SpriteRenderer* r = Place(square, {0, 0, 0}, Color{1, 0, 0, 1});
    ASSERT_EQ(Centre(), kRed) << c.how;
    bool gone = c.hide(scene(), r);
    EXPECT_EQ(Centre(), kBackgroundPixel) << c.how;
    if (!gone) {
      scene().Destroy(&r->gameObject());
      scene().FlushDestroys();
    }
  }
}

TEST_F(FrameRenderTest, NearerSpritesDrawOverFartherOnes) {
  // Creation order must not matter: the nearer (smaller z) one wins either way.
  Place(square, {0, 0, 0}, Color{1, 0, 0, 1});
  Place(square, {0, 0, 1}, Color{0, 0, 1, 1});
  EXPECT_EQ(Centre(), kRed);
  Place(square, {0, 0, -1}, Color{0, 0, 1, 1});
  EXPECT_EQ(Centre(), kBlue);
}

TEST_F(FrameRenderTest, EqualDepthKeepsCreationOrderUnlessSortingOrderSaysOtherwise) {
  SpriteRenderer* first = Place(square, {0, 0, 0}, Color{1, 0, 0, 1});
  Place(square, {0, 0, 0}, Color{0, 0, 1, 1});
  EXPECT_EQ(Centre(), kBlue);
  first->sortingOrder = 1;
  EXPECT_EQ(Centre(), kRed);
  // Switching off and on again must not move a sprite to the end.
  first->sortingOrder = 0;
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(Centre(), kBlue);
}

class RectOverlay : public OverlayDrawer {
 public:
  RectOverlay(RectF rect, Color color, bool clip = false, RectF clipRect = {})
      : m_Rect(rect), m_Color(color), m_Clip(clip), m_ClipRect(clipRect) {
    Overlays::Register(this);
  }
  ~RectOverlay() override { Overlays::Unregister(this); }
  void DrawOverlay(DrawList& list, int, int) override {
    if (m_Clip) list.PushClip(m_ClipRect);
    const Vec2 c[4] = {{m_Rect.x, m_Rect.y}, {m_Rect.x + m_Rect.w, m_Rect.y},
                       {m_Rect.x + m_Rect.w, m_Rect.y + m_Rect.h}, {m_Rect.x, m_Rect.y + m_Rect.h}};
    list.AddQuad(kNoTexture, c, {}, m_Color);
    if (m_Clip) list.PopClip();
  }

 private:
  RectF m_Rect;
  Color m_Color;
  bool m_Clip;
  RectF m_ClipRect;
};

TEST_F(FrameRenderTest, OverlayDrawsOverTheNearestSprite) {
  Place(square, {0, 0, -5}, Color{1, 0, 0, 1});
  RectOverlay overlay({500, 900, 100, 100}, Color{0, 1, 0, 1});
  EXPECT_EQ(Centre(), kGreen);
}

TEST_F(FrameRenderTest, ClippedCommandStaysInsideItsClip) {
  RectOverlay overlay({0, 0, 1080, 1920}, Color{0, 1, 0, 1}, true, {100, 200, 50, 40});
  ASSERT_TRUE(frame.Render());
  EXPECT_EQ(frame.At(100, 200), kGreen);
  EXPECT_EQ(frame.At(149, 239), kGreen);
  EXPECT_EQ(frame.At(99, 220), kBackgroundPixel);
  EXPECT_EQ(frame.At(150, 220), kBackgroundPixel);
  EXPECT_EQ(frame.At(120, 240), kBackgroundPixel);
  EXPECT_EQ(frame.At(540, 960), kBackgroundPixel);
  RectOverlay empty({0, 0, 1080, 1920}, Color{0, 0, 1, 1}, true, {300, 300, 0, 0});
  ASSERT_TRUE(frame.Render());
  EXPECT_EQ(frame.At(540, 960), kBackgroundPixel);
}

TEST_F(FrameRenderTest, ChangedTexturePixelsAreUploadedAgain) {
  Place(square, {0, 0, 0}, Color::White());
  EXPECT_EQ(Centre(), (Pixel{255, 255, 255, 255}));
  std::vector<std::uint8_t> blue(64, 0);
  for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  TextureStore::Replace(square.texture, blue);
  EXPECT_EQ(Centre(), kBlue);
}

// The window's renderer holds every texture in its own memory: once it has one, the store's texels go, the
// texture keeps drawing, and changed pixels still reach it.
TEST_F(FrameRenderTest, TheOnlyRendererLetsTheStoresTexelsGoOnceItHoldsThem) {
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
  SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(sdl);
  SdlDrawListRenderer only(sdl.get(), SdlDrawListRenderer::StoreCopies::LetGo);
  Renderer frames;
  auto centre = [&] {
    frames.BuildFrame(1080, 1920);
    only.Draw(frames.drawList(), frames.background());
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + 960 * surface->pitch + 540 * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  Place(square, {0, 0, 0}, Color::White());
  EXPECT_EQ(centre(), (Pixel{255, 255, 255, 255}));
  EXPECT_TRUE(TextureStore::Get(square.texture)->texels.empty());
  EXPECT_EQ(centre(), (Pixel{255, 255, 255, 255}));
  std::vector<std::uint8_t> blue(64, 0);
  for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  TextureStore::Replace(square.texture, blue);
  EXPECT_EQ(centre(), kBlue);
  EXPECT_TRUE(TextureStore::Get(square.texture)->texels.empty());
  EXPECT_EQ(TextureStore::Get(tile.texture)->texels.size(), 64u * 64u * 4u) << "a texture not drawn yet keeps its texels";
}

// A page trimmed to rows that are no power of two: a uv worked out in float (here row / height, for these
// rows an ulp short of their edge) must still read its row in the software renderer, not the one above.
TEST_F(FrameRenderTest, UvsOnAPageOfAnyHeightReadTheRowTheyName) {
  constexpr int kRows = 41;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(4 * kRows * 4));
  for (std::size_t i = 0; i < rows.size(); i += 4) {
    rows[i] = static_cast<std::uint8_t>(i / 16 * 6);  // red names the row
    rows[i + 3] = 255;
  }
  const TextureId page = TextureStore::Add("rows", 4, kRows, rows);
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 32, 4, 32, SDL_PIXELFORMAT_RGBA32));
  SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(sdl);
  SdlDrawListRenderer drawer(sdl.get());
  const int wanted[] = {1, 8, 16, 32};
  DrawList list;
  for (int k = 0; k < 4; ++k) {
    const float x = k * 8.0f, v = static_cast<float>(wanted[k]) / kRows, h = 1.0f / kRows;
    const Vec2 corners[4] = {{x, 0}, {x + 8, 0}, {x + 8, 1}, {x, 1}};
    list.AddQuad(page, corners, {0, v, 1, h}, Color::White());  // drawn as a copy of a rectangle
    const Vec2 tri[3] = {{x, 2}, {x + 8, 2}, {x, 4}}, uv[3] = {{0, v}, {1, v}, {0, v + h}};
    list.AddTriangle(page, tri, uv, Color::White());  // drawn as a triangle
  }
  drawer.Draw(list, kBackground);
  const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(px[(k * 8 + 2) * 4], wanted[k] * 6) << "quad for row " << wanted[k];
    EXPECT_EQ(px[2 * surface->pitch + (k * 8 + 1) * 4], wanted[k] * 6) << "triangle for row " << wanted[k];
  }
}

// Glyph textures keep one byte of coverage a texel and reach the screen white, tinted, in bands of rows.
TEST_F(FrameRenderTest, CoverageTexturesDrawWhiteWhereCovered) {
  const int w = 512, h = 300;  // 128 rows a band: the last band is a short one
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y * w + x)] = (x < 256) != (y >= 256) ? 255 : 0;
  Sprite glyphs = square;
  glyphs.texture = TextureStore::AddAlpha("glyphs", w, h, std::move(coverage));
  Place(glyphs, {0, 0, 0}, Color{1, 0, 0, 1});
  ASSERT_TRUE(frame.Render());
  EXPECT_EQ(frame.At(480, 900), kRed);
  EXPECT_EQ(frame.At(600, 900), kBackgroundPixel);
  EXPECT_EQ(frame.At(480, 1050), kBackgroundPixel);
  EXPECT_EQ(frame.At(600, 1050), kRed);
}

TEST_F(FrameRenderTest, SpriteLandsWhereTheCameraPutsTheWorldPoint) {
  // The renderer and the pointer path must agree on where a world point is, on any screen shape.
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1080, 1920}, Size{540, 960}, Size{1080, 2400}, Size{1536, 2048}}) {
    for (bool ortho : {true, false}) {
      camera->orthographic = ortho;
      Screen::Set(size.w, size.h);
      SoftwareFrameRenderer target(size.w, size.h);
      Sprite dot = square;
      dot.size = {0.3f, 0.3f};
      SpriteRenderer* r = Place(dot, {2.5f, -4.0f, 0}, Color{1, 0, 0, 1});
      ASSERT_TRUE(target.Render());
      Vec2 s = camera->WorldToScreenPoint({2.5f, -4.0f, 0});
      EXPECT_EQ(target.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y)), kRed) << size.w << "x" << size.h;
      Vec3 back = camera->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, 2.5f, 1e-3f);
      EXPECT_NEAR(back.y, -4.0f, 1e-3f);
      scene().Destroy(&r->gameObject());
      scene().FlushDestroys();
    }
  }
}

TEST_F(FrameRenderTest, PerspectiveCameraShrinksFartherSprites) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  Place(square, {0, 0, 10}, Color{1, 0, 0, 1});  // twice as far as the plane z = 0
  ASSERT_TRUE(frame.Render());
  Vec2 edge = camera->WorldToScreenPoint({1, 0, 0});
  float halfAtPlane = edge.x - 540;
  EXPECT_EQ(frame.At(540 + static_cast<int>(halfAtPlane * 0.5f) - 3, 960), kRed);
  EXPECT_EQ(frame.At(540 + static_cast<int>(halfAtPlane * 0.5f) + 3, 960), kBackgroundPixel);
}

}  // namespace
}  // namespace pim
