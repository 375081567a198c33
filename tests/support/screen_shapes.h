// The screens the layout is checked on: phones upright and turned, tablets both ways, and odd windows.
#pragma once

namespace pim::test {

struct ScreenShape {
  const char* what;
  int w, h;
  int pixelRatio;  // device pixels per CSS pixel
};

inline constexpr ScreenShape kScreenShapes[] = {
    {"Phone1080x1920", 1080, 1920, 3},      {"Phone1080x2400", 1080, 2400, 3},   {"Phone720x1280", 720, 1280, 2},
    {"Phone360x800", 360, 800, 1},          {"LandscapePhone2400x1080", 2400, 1080, 3},
    {"LandscapePhone1920x1080", 1920, 1080, 3}, {"LandscapePhone800x360", 800, 360, 1},
    {"Tablet1536x2048", 1536, 2048, 2},     {"Tablet2048x1536", 2048, 1536, 2},  {"Tablet820x1180", 820, 1180, 1},
    {"Tablet1180x820", 1180, 820, 1},       {"Square800x800", 800, 800, 1},      {"Window400x1500", 400, 1500, 1},
    {"Window900x700", 900, 700, 1},
};

}  // namespace pim::test
