// Canvas rasteriser: edge functions with supersampling for triangles, distance fall-off for lines.
#include "canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace pim::levelgen {

// Draws shapes, images and digits into a buffer of 8-bit RGB pixels and writes it out as PNG. Rows
// are stored from the top down, three bytes per pixel without padding. The drawing methods work
// out a coverage or opacity per pixel and pass it to Blend, which clips to the canvas, so shapes
// may hang over the edges. Later drawing covers earlier drawing.
Canvas::Canvas(int width, int height, Rgb background)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width * height * 3)) {
  for (size_t i = 0; i < m_Pixels.size(); i += 3) {
    m_Pixels[i] = background.r;
    m_Pixels[i + 1] = background.g;
    m_Pixels[i + 2] = background.b;
  }
}

// Does no bounds check, unlike Blend; x and y must lie on the canvas.
Rgb Canvas::At(int x, int y) const {
  const size_t i = static_cast<size_t>((y * m_Width + x) * 3);
  return {m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2]};
}

void Canvas::Blend(int x, int y, Rgb color, double alpha) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || alpha <= 0) return;
  // With alpha at most 1 the mix stays between the two colours and fits a byte: 100 under 200 at
  // 0.25 gives 125.
  alpha = std::min(alpha, 1.0);
  uint8_t* p = &m_Pixels[static_cast<size_t>((y * m_Width + x) * 3)];
  const uint8_t c[3] = {color.r, color.g, color.b};
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(p[k] * (1 - alpha) + c[k] * alpha));
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgb color) {
  // Twice the signed area. Its sign tells the winding, and multiplying the edge values by it lets
  // corners come in either order; a value near zero means there is nothing to fill.
  const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::abs(area) < 1e-9) return;
  const double sign = area > 0 ? 1 : -1;
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const int xa = std::max(0, static_cast<int>(std::floor(std::min({x0, x1, x2})))),
            xb = std::min(m_Width - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2})))),
            ya = std::max(0, static_cast<int>(std::floor(std::min({y0, y1, y2})))),
            yb = std::min(m_Height - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      int hits = 0;
      // Sixteen sample points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 both ways; 8
      // hits give an opacity of 0.5.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          if (sign * edge(x0, y0, x1, y1, px, py) >= 0 && sign * edge(x1, y1, x2, y2, px, py) >= 0 &&
              sign * edge(x2, y2, x0, y0, px, py) >= 0)
            ++hits;
        }
      Blend(x, y, color, hits / 16.0);
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, Rgb color) {
  const double half = width / 2, dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  // The extra pixel around the line leaves room for the soft edge.
  const int xa = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - half - 1))),
            xb = std::min(m_Width - 1, static_cast<int>(std::ceil(std::max(x0, x1) + half + 1))),
            ya = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - half - 1))),
            yb = std::min(m_Height - 1, static_cast<int>(std::ceil(std::max(y0, y1) + half + 1)));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // The nearest point along the segment, held between its ends, which makes the ends round. A
      // line of zero length becomes a dot instead of dividing by zero.
      const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
      const double d = std::hypot(px - t * dx, py - t * dy);
      // Fades over one pixel across the edge: at width 2 a pixel centre 0.5 away is solid, 1 away
      // is half covered and 1.5 away is untouched.
      Blend(x, y, color, std::clamp(half + 0.5 - d, 0.0, 1.0));
    }
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb color) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Blend(i, j, color, 1);
}

void Canvas::FillGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  for (int j = 0; j < h; ++j) {
    // Runs from 0 on the first row to 1 on the last; a single row takes the top colour, avoiding a
    // division by zero. With h = 5, row 1 is a quarter of the way down.
    const double t = h > 1 ? static_cast<double>(j) / (h - 1) : 0;
    const Rgb c{static_cast<uint8_t>(std::lround(top.r + (bottom.r - top.r) * t)),
                static_cast<uint8_t>(std::lround(top.g + (bottom.g - top.g) * t)),
                static_cast<uint8_t>(std::lround(top.b + (bottom.b - top.b) * t))};
    for (int i = 0; i < w; ++i) Blend(x + i, y + j, c, 1);
  }
}

void Canvas::DrawImage(const Image& image, double x, double y, double w, double h) {
  if (image.Empty() || w <= 0 || h <= 0) return;
  const double sx = image.Width() / w, sy = image.Height() / h;
  // Clamping repeats the border texels. With 4 texels drawn 8 pixels wide from x = 0, the first
  // pixel has u = -0.25, so texels -1 and 0 both read column 0.
  auto texel = [&](int u, int v) { return image.At(std::clamp(u, 0, image.Width() - 1), std::clamp(v, 0, image.Height() - 1)); };
  for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
    for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w)); ++px) {
      // Texel centres at half-integers; outside the image counts as transparent.
      const double u = (px + 0.5 - x) * sx - 0.5, v = (py + 0.5 - y) * sy - 0.5;
      if (u < -0.5 || v < -0.5 || u > image.Width() - 0.5 || v > image.Height() - 0.5) continue;
      const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
      const double fu = u - u0, fv = v - v0;
      double rgb[3] = {0, 0, 0}, alpha = 0;
      const Rgba8 corners[4] = {texel(u0, v0), texel(u0 + 1, v0), texel(u0, v0 + 1), texel(u0 + 1, v0 + 1)};
      const double weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
      for (int k = 0; k < 4; ++k) {
        // Colours are weighted by opacity too, so the hidden colour of transparent texels doesn't
        // bleed into edges. The division by alpha below restores full strength: half opaque red,
        // half transparent gives pure red at 0.5.
        const double a = weights[k] * corners[k].a / 255.0;
        rgb[0] += corners[k].r * a;
        rgb[1] += corners[k].g * a;
        rgb[2] += corners[k].b * a;
        alpha += a;
      }
      if (alpha <= 0) continue;
      Blend(px, py,
            Rgb{static_cast<uint8_t>(std::lround(rgb[0] / alpha)), static_cast<uint8_t>(std::lround(rgb[1] / alpha)),
                static_cast<uint8_t>(std::lround(rgb[2] / alpha))},
            alpha);
    }
}

// Glyphs are 3 by 5 cells read row by row, a cell being a square of scale pixels. Characters other
// than digits and '-' draw nothing but still take up their place.
void Canvas::Text(int x, int y, const std::string& text, int scale, Rgb color) {
  static const char* kDigits[11] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                    "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                    "111101111101111", "111101111001111", "000000111000000"};
  for (char ch : text) {
    const int glyph = ch == '-' ? 10 : (ch >= '0' && ch <= '9' ? ch - '0' : -1);
    if (glyph >= 0)
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (kDigits[glyph][row * 3 + col] == '1') FillRect(x + col * scale, y + row * scale, scale, scale, color);
    // Three columns and a gap of one: at scale 2 a character takes 8 pixels.
    x += 4 * scale;
  }
}

// Returns false when the picture could not be written.
bool Canvas::SavePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), m_Width, m_Height, 3, m_Pixels.data(), m_Width * 3) != 0;
}

}  // namespace pim::levelgen
