// PNG encoding of RGBA pixels through libpng, tuned for the game's frames: flat colours and sharp shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pim {

struct PngPixels {
  const std::uint8_t* rgba = nullptr;  // straight alpha, row 0 at the top
  int width = 0, height = 0;
  std::size_t stride = 0;  // bytes from one row to the next
  // A screen's frame: the alpha bytes are rounding left by blending, not transparency, and the file is RGB.
  bool screen = false;
};

// The PNG file's bytes; none (with an error line) for an empty or broken image. A screen's frame, and any
// image without transparency, is stored as RGB.
std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels);
// The same bytes as text, for the file writers.
inline std::string_view PngText(const std::vector<std::uint8_t>& png) {
  return {reinterpret_cast<const char*>(png.data()), png.size()};
}

}  // namespace pim
