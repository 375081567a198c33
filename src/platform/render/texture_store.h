// CPU copies of every texture the game drew at start; each backend uploads them its own way.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace pim {

enum class TextureFormat {
  Rgba8,   // four bytes a texel, straight alpha
  Alpha8,  // one byte of coverage a texel, drawn white: glyphs, at a quarter of the memory
};

struct TextureData {
  std::string name;
  int width = 0, height = 0;
  // The texels in `format`, row 0 at the top, and what keeps them: the store's own, or shared with their
  // maker (a font keeps its coverage). Empty once a backend that keeps its own copy has let them go.
  std::span<const std::uint8_t> texels;
  std::shared_ptr<const void> keeper;
  int version = 0;  // bumped when the pixels change, so backends re-upload
  TextureFormat format = TextureFormat::Rgba8;

  std::size_t BytesPerTexel() const { return format == TextureFormat::Alpha8 ? 1 : 4; }
};

class TextureStore {
 public:
  static TextureId Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  static TextureId Add(std::string name, Image image);
  static TextureId AddAlpha(std::string name, int width, int height, std::vector<std::uint8_t> coverage);
  static TextureId AddAlpha(std::string name, int width, int height,
                            std::shared_ptr<const std::vector<std::uint8_t>> coverage);
  static void Replace(TextureId id, std::vector<std::uint8_t> rgba);
  // New coverage for an alpha texture, of any size: a font baked again for other characters keeps its ids.
  static void ReplaceAlpha(TextureId id, int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> coverage);
  // For a backend that has uploaded the texture into memory of its own and is the only one to draw it: the
  // store's texels go (the id, name, size and version stay). A Replace brings new ones.
  static void ReleaseTexels(TextureId id);
  static const TextureData* Get(TextureId id);
  static int Count();
  static void Clear();

 private:
  static std::vector<TextureData>& All();
};

}  // namespace pim
