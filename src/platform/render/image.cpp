// Image storage, copying and PNG output.
#include "platform/render/image.h"

#include <algorithm>

#include "platform/io/log.h"
#include "platform/render/png_writer.h"

namespace pim {

Image::Image(int width, int height)
    : m_Width(std::max(0, width)), m_Height(std::max(0, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height) {}

void Image::Fill(Rgba8 colour) { std::fill(m_Pixels.begin(), m_Pixels.end(), colour); }

void Image::Blit(const Image& src, int x, int y) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(m_Width, x + src.m_Width), y1 = std::min(m_Height, y + src.m_Height);
  for (int py = y0; py < y1; ++py) {
    std::copy_n(&src.At(x0 - x, py - y), std::max(0, x1 - x0), &At(x0, py));
  }
}

void Image::BleedTransparentColours(int passes) {
  std::vector<Rgba8> next;
  for (int pass = 0; pass < passes; ++pass) {
    next = m_Pixels;
    bool changed = false;
    for (int y = 0; y < m_Height; ++y) {
      for (int x = 0; x < m_Width; ++x) {
        Rgba8& out = next[static_cast<std::size_t>(y) * m_Width + x];
        if (At(x, y).a != 0 || (out.r | out.g | out.b) != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= m_Width || ny >= m_Height) continue;
            const Rgba8& p = At(nx, ny);
            if (p.a == 0 && (p.r | p.g | p.b) == 0) continue;
            r += p.r, g += p.g, b += p.b, ++n;
          }
        }
        if (n == 0) continue;
        out = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 0};
        changed = true;
      }
    }
    m_Pixels.swap(next);
    if (!changed) break;
  }
}

bool Image::WritePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Cannot write an empty image: " + path);
    return false;
  }
  static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA bytes");
  const PngPixels pixels{reinterpret_cast<const std::uint8_t*>(m_Pixels.data()), m_Width, m_Height,
                         static_cast<std::size_t>(m_Width) * 4};
  if (!pim::WritePng(path, pixels)) {
    Log::Error("Cannot write image: " + path);
    return false;
  }
  return true;
}

Rgba8 Image::ToRgba8(Color c) {
  auto q = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color Image::ToColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

}  // namespace pim
