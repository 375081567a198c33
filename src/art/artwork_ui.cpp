// Nine-slice panels and buttons, plain fills and the particle dot.
#include <algorithm>

#include "art/artwork_parts.h"

namespace pim::artwork {
namespace {

// Draws the interface sprites by stacking fills from back to front, with a darker lower layer
// showing beneath a lighter face to give depth. DrawPanel and DrawButton also return the
// nine-slice borders that belong to what they drew, and AddUiArt passes these to Emit with the
// canvas. Sizes are given in world units and turned into pixels by the canvas, so borders and
// artwork scale together.
int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// The layers end at different heights to form the lower edge. With depth at 6 pixels the shadow
// ends at h - 1.2, the body at h - 6 and the top at h - 9.6, leaving a 3.6-pixel lip.
NineSlice DrawPanel(Canvas& c, Color face, float radiusUnits, float depthUnits) {
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  float r = c.L(radiusUnits), depth = c.L(depthUnits);
  Style shadow;
  shadow.feather = depth * 1.5f;
  c.Fill(Shape::RoundRect({depth * 0.5f, depth * 1.2f}, {w - depth * 0.5f, h - depth * 0.2f}, r), Paint::Solid(Black(0.3f)),
         shadow);
  Shape body = Shape::RoundRect({0, 0}, {w, h - depth}, r);
  c.Fill(body, Paint::Solid(Shade(face, -0.15f)));
  Shape top = Shape::RoundRect({0, 0}, {w, h - depth * 1.6f}, r);
  c.Fill(top, Paint::Linear({0, 0}, Shade(face, 0.06f), {0, h}, face));
  // The highlight fades out by y = r, inside the top border, so stretching the middle does not
  // distort it.
  c.Fill(top, Paint::Linear({0, 0}, White(0.5f), {0, r}, White(0)), {c.L(0.02f), c.L(0.01f)});
  int edge = Ceil(r) + 2;
  // The last border is larger because the top's lower corners start higher up. With r at 28 and
  // depth at 6 the borders are 30 and 40.
  return {edge, edge, edge, Ceil(r + depth * 1.6f) + 2};
}

NineSlice DrawButton(Canvas& c, Color face, float radiusUnits, float depthUnits) {
  float w = static_cast<float>(c.image.Width()), h = static_cast<float>(c.image.Height());
  float r = c.L(radiusUnits), depth = c.L(depthUnits);
  // Base and top have equal height, offset by depth, so a strip of the base that deep shows below.
  c.Fill(Shape::RoundRect({0, depth}, {w, h}, r), Paint::Solid(Shade(face, -0.32f)));
  Shape top = Shape::RoundRect({0, 0}, {w, h - depth}, r);
  c.Fill(top, Paint::Linear({0, 0}, Shade(face, 0.16f), {0, h - depth}, face));
  c.Fill(top, Paint::Linear({0, 0}, White(0.45f), {0, r}, White(0)), {c.L(0.025f), c.L(0.0125f)});
  int edge = Ceil(r) + 2;
  return {edge, edge, edge, Ceil(r + depth) + 2};
}

// Both circles give up half the depth in radius to fit the canvas. At s = 100 and depth 6 the
// radius is 47, and they span 6 to 100 and 0 to 94 vertically.
void DrawRoundButton(Canvas& c) {
  float s = static_cast<float>(c.image.Width());
  float depth = c.L(0.06f);
  c.Fill(Shape::Circle({s * 0.5f, s * 0.5f + depth * 0.5f}, s * 0.5f - depth * 0.5f), Paint::Solid(Color::Hex(0xA9A6BF)));
  c.Fill(Shape::Circle({s * 0.5f, s * 0.5f - depth * 0.5f}, s * 0.5f - depth * 0.5f),
         Paint::Linear({0, 0}, Color::White(), {0, s}, Color::Hex(0xE6E3EF)));
}

}  // namespace

void AddUiArt(int ppu, std::vector<SpriteArt>& out) {
  struct PanelKind {
    const char* name;
    Color face;
  };
  for (PanelKind kind : {PanelKind{"panel", Palette::kPanel}, PanelKind{"panel_dark", Color::Hex(0x2A3060)}}) {
    Canvas c(1.2f, 1.2f, ppu);
    NineSlice border = DrawPanel(c, kind.face, 0.28f, 0.06f);
    Emit(out, kind.name, std::move(c), {1.2f, 1.2f}, {0.5f, 0.5f}, border);
  }
  PanelKind buttons[] = {{"button_green", Palette::kButtonPrimary},
                         {"button_blue", Palette::kButtonSecondary},
                         {"button_orange", Palette::kButtonWarm},
                         {"button_grey", Palette::kButtonDisabled}};
  for (PanelKind kind : buttons) {
    Canvas c(1.2f, 0.9f, ppu);
    NineSlice border = DrawButton(c, kind.face, 0.24f, 0.08f);
    Emit(out, kind.name, std::move(c), {1.2f, 0.9f}, {0.5f, 0.5f}, border);
  }
  Canvas round(1.0f, 1.0f, ppu);
  DrawRoundButton(round);
  Emit(out, "button_round", std::move(round), {1.0f, 1.0f});

  Canvas white(0.08f, 0.08f, ppu);
  white.image.Fill({255, 255, 255, 255});
  // Integer division gives 0 below 4 pixels, hence the minimum of 1. The width is read before the
  // canvas is moved away.
  int edge = std::max(1, white.image.Width() / 4);
  Emit(out, "white", std::move(white), {0.08f, 0.08f}, {0.5f, 0.5f}, {edge, edge, edge, edge});
  Canvas dot(0.32f, 0.32f, ppu);
  float s = static_cast<float>(dot.image.Width());
  Style soft;
  soft.feather = s * 0.4f;
  // The circle touches the canvas sides, so the inset draws its wide soft edge inwards.
  soft.inset = s * 0.18f;
  dot.Fill(Shape::Circle({s * 0.5f, s * 0.5f}, s * 0.5f), Paint::Solid(Color::White()), soft);
  Emit(out, "dot", std::move(dot), {0.32f, 0.32f});
}

}  // namespace pim::artwork
