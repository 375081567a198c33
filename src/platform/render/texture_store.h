// CPU copies of every texture the game drew at start; each backend uploads them its own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace pim {

enum class TextureFormat {
  Rgba8,   // four bytes a texel, straight alpha
  Alpha8,  // one byte of coverage a texel, drawn white: glyphs, at a quarter of the memory
};

struct TextureData {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // in `format`, row 0 at the top
  int version = 0;                 // bumped when the pixels change, so backends re-upload
  TextureFormat format = TextureFormat::Rgba8;

  std::size_t BytesPerTexel() const { return format == TextureFormat::Alpha8 ? 1 : 4; }
};

class TextureStore {
 public:
  static TextureId Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  static TextureId AddAlpha(std::string name, int width, int height, std::vector<std::uint8_t> coverage);
  static void Replace(TextureId id, std::vector<std::uint8_t> rgba);
  static const TextureData* Get(TextureId id);
  static int Count();
  static void Clear();

 private:
  static std::vector<TextureData>& All();
};

}  // namespace pim
