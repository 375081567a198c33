// CPU copies of every texture the game drew at start; each backend uploads them its own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace pim {

struct TextureData {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, row 0 at the top
  int version = 0;                 // bumped when the pixels change, so backends re-upload
};

class TextureStore {
 public:
  static TextureId Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  static void Replace(TextureId id, std::vector<std::uint8_t> rgba);
  static const TextureData* Get(TextureId id);
  static int Count();
  static void Clear();

 private:
  static std::vector<TextureData>& All();
};

}  // namespace pim
