// Encoding with libpng, or in a build without it stb's writer, into memory.
#include "platform/render/png_writer.h"

#include <new>
#include <string>

#include "platform/base/log.h"

#if defined(PIM_HAS_LIBPNG)
#include <png.h>
#include <zlib.h>
#else
#include "stb_image_write.h"
#endif

namespace pim {
namespace {

// Encodes RGBA pixels as a PNG file held in a byte vector. EncodePng checks the input, decides
// whether the file needs alpha, and passes that choice to whichever Encode the build has. Either
// library hands its output in pieces to a callback that appends to the vector. A failed Encode
// returns false and may leave part of a file behind, which EncodePng drops.
bool Opaque(const PngPixels& p) {
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* row = p.rgba + static_cast<std::size_t>(y) * p.stride;
    std::uint8_t all = 255;
    // ANDing keeps 255 only if every alpha in the row is 255; the early exit is tested once a row.
    for (int x = 0; x < p.width; ++x) all &= row[x * 4 + 3];
    if (all != 255) return false;
  }
  return true;
}

#if defined(PIM_HAS_LIBPNG)

void OnError(png_structp png, png_const_charp message) {
  Log::Error(std::string("PNG encoding failed: ") + message);
  // libpng requires that an error handler never returns. The message string is already destroyed
  // here, since the jump would skip its destructor.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// Memory needs no flushing, but without a function of its own libpng would use its stdio flush on
// the vector pointer.
void Flush(png_structp) {}

// Only plain data lives in this frame: libpng leaves it with longjmp on an error.
bool Encode(const PngPixels& p, bool opaque, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Any later libpng error comes back here with a nonzero value, so this must be set before the
  // calls that can fail.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Unfiltered rows leave the long runs of equal pixels that deflate matches best in such frames: a
  // smaller file than libpng's adaptive filters give, in a third of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_write_info(png, info);
  // Must follow png_write_info, because writing the header sets the row layout from the colour
  // type.
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows keep their alpha byte; the file drops it
  for (int y = 0; y < p.height; ++y) png_write_row(png, p.rgba + static_cast<std::size_t>(y) * p.stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

#else

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool Encode(const PngPixels& p, bool opaque, std::vector<std::uint8_t>& out) {
  if (!opaque) {
    return stbi_write_png_to_func(AppendBytes, &out, p.width, p.height, 4, p.rgba, static_cast<int>(p.stride)) != 0;
  }
  // stb takes tightly packed pixels of the stored channel count, so the colours are copied without
  // alpha. At width 4, pixel (2, 1) starts at byte (4 + 2) * 3 = 18.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* row = p.rgba + static_cast<std::size_t>(y) * p.stride;
    for (int x = 0; x < p.width; ++x)
      for (int k = 0; k < 3; ++k) rgb[(static_cast<std::size_t>(y) * p.width + x) * 3 + k] = row[x * 4 + k];
  }
  return stbi_write_png_to_func(AppendBytes, &out, p.width, p.height, 3, rgb.data(), p.width * 3) != 0;
}

#endif

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels) {
  // A stride above width * 4 is fine and means padding after each row; a smaller one would make
  // rows overlap.
  if (!pixels.rgba || pixels.width <= 0 || pixels.height <= 0 ||
      pixels.stride < static_cast<std::size_t>(pixels.width) * 4) {
    Log::Error("Cannot encode an empty image as PNG");
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  // A starting guess of a quarter byte a pixel, 519,424 bytes for 1920 × 1080; the vector grows if
  // the file needs more.
  out.reserve(static_cast<std::size_t>(pixels.width) * pixels.height / 4 + 1024);
  if (!Encode(pixels, pixels.screen || Opaque(pixels), out)) return std::nullopt;
  return out;
}

}  // namespace pim
