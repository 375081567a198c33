// An RGBA8 pixel image with straight (non-premultiplied) alpha, the form SDL textures and PNG files expect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace pim {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
  // v / 255 for every byte, worked out once by the compiler: the same floats as dividing, without the divisions.
  static constexpr std::array<float, 256> kUnit = [] {
    std::array<float, 256> unit{};
    for (int v = 0; v < 256; ++v) unit[static_cast<std::size_t>(v)] = static_cast<float>(v) / 255.0f;
    return unit;
  }();

 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Width == 0 || m_Height == 0; }

  Rgba8& At(int x, int y) { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
  const Rgba8& At(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
  const Rgba8* Data() const { return m_Pixels.data(); }
  Rgba8* Data() { return m_Pixels.data(); }

  void Fill(Rgba8 colour);
  // Copies src with its top-left at (x, y); pixels falling outside are clipped.
  void Blit(const Image& src, int x, int y);
  // Drops every row below the first `rows` in place: no copy and no new memory (the buffer keeps its size
  // until the image goes).
  void KeepTopRows(int rows);
  // Gives fully transparent pixels the colour of a covered neighbour (one pass reaches every texel that
  // bilinear filtering mixes with a covered one), so filtering of straight
  // alpha does not pull dark fringes into anti-aliased edges.
  void BleedTransparentColours(int passes = 1);

  // Writes a PNG whole through a temporary file, or not at all: logs and returns false on failure.
  bool WritePng(const std::string& path) const;

  // Inline: drawing the artwork converts every pixel it touches.
  static Rgba8 ToRgba8(Color c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  static Color ToColor(Rgba8 p) { return {kUnit[p.r], kUnit[p.g], kUnit[p.b], kUnit[p.a]}; }
  // A byte as a fraction: v / 255.
  static float ToUnit(std::uint8_t v) { return kUnit[v]; }

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<Rgba8> m_Pixels;
};

}  // namespace pim
