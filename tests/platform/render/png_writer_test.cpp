// PNG encoding: what goes in comes back out, screens lose only their alpha, empty images are refused.
#include <gtest/gtest.h>
#include <png.h>

#include "platform/base/log.h"
#include "platform/render/png_writer.h"

namespace pim {
namespace {

// Sends small RGBA pictures through EncodePng and reads the file back with libpng's simplified
// API, comparing it with the source byte by byte. Pattern lays out padded rows, while Decode
// returns tightly packed ones and notes whether the file itself had an alpha channel. A decode
// that fails returns a width of 0, so the size assertions end the test before it indexes an empty
// buffer.
struct Decoded {
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<std::uint8_t> rgba;
};

Decoded Decode(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return out;
  // Read before the next assignment replaces the file's own format with the requested one;
  // afterwards the flag would be set for every file.
  out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

// Rows of 7 pixels with a pad of 4 bytes after each, as surfaces have.
std::vector<std::uint8_t> Pattern(int width, int height, std::size_t stride, std::uint8_t alpha) {
  // Padding keeps the value 0xEE, so an encoder that took it for pixels would give wrong colours.
  // With 7 pixels and a stride of 32, bytes 28 to 31 of each row are padding.
  std::vector<std::uint8_t> px(stride * height, 0xEE);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &px[y * stride + x * 4];
      p[0] = static_cast<std::uint8_t>(x * 30);
      p[1] = static_cast<std::uint8_t>(y * 20);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 9);
      p[3] = (x + y) % 3 == 0 ? alpha : 255;
    }
  return px;
}

TEST(PngWriterTest, PixelsComeBackAndOnlyTransparencyKeepsTheAlphaChannel) {
  const int w = 7, h = 5;
  const std::size_t stride = w * 4 + 4;
  struct Case {
    const char* what;
    std::uint8_t alpha;
    bool screen, fileHasAlpha;
  } cases[] = {
      {"transparent image", 40, false, true},
      {"opaque image", 255, false, false},
      {"screen with blending leftovers", 251, true, false},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> px = Pattern(w, h, stride, c.alpha);
    auto file = EncodePng({px.data(), w, h, stride, c.screen});
    ASSERT_TRUE(file.has_value()) << c.what;
    Decoded back = Decode(*file);
    ASSERT_EQ(back.width, w) << c.what;
    ASSERT_EQ(back.height, h) << c.what;
    EXPECT_EQ(back.alpha, c.fileHasAlpha) << c.what;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < 4; ++k) {
          // For a screen the source alpha is ignored: pixel (0, 0) goes in with 251 and must come
          // back as 255, its colour unchanged.
          const std::uint8_t want = k == 3 && c.screen ? 255 : px[y * stride + x * 4 + k];
          wrong += back.rgba[(y * w + x) * 4 + k] != want;
        }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(PngWriterTest, EmptyImagesAreRefused) {
  CaptureLogSink log;
  const std::vector<std::uint8_t> px = Pattern(4, 4, 16, 255);
  EXPECT_FALSE(EncodePng({nullptr, 4, 4, 16}).has_value());
  EXPECT_FALSE(EncodePng({px.data(), 0, 4, 16}).has_value());
  EXPECT_FALSE(EncodePng({px.data(), 4, 4, 8}).has_value()) << "rows shorter than their pixels";
  EXPECT_TRUE(log.ContainsError("Cannot encode an empty image"));
}

}  // namespace
}  // namespace pim
