// A small RGB canvas with anti-aliased triangles and lines, a digit font and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pim::levelgen {

struct Rgb {
  uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  // Coverage from 4 × 4 samples per pixel, blended over what is there.
  void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgb color);
  void Line(double x0, double y0, double x1, double y1, double width, Rgb color);
  void FillRect(int x, int y, int w, int h, Rgb color);
  // Top-to-bottom gradient over the rectangle.
  void FillGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  // The image stretched over (x, y, w, h), sampled bilinearly and blended by its alpha.
  void DrawImage(const Image& image, double x, double y, double w, double h);
  // Digits and '-' in a 3 × 5 pixel font, each font pixel `scale` pixels wide.
  void Text(int x, int y, const std::string& text, int scale, Rgb color);

  bool SavePng(const std::string& path) const;
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  Rgb At(int x, int y) const;

 private:
  void Blend(int x, int y, Rgb color, double alpha);

  int m_Width;
  int m_Height;
  std::vector<uint8_t> m_Pixels;
};

}  // namespace pim::levelgen
