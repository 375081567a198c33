// Image storage, copying and PNG output.
#include "platform/render/image.h"

#include <algorithm>
#include <cstring>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/render/png_writer.h"

namespace pim {
namespace {

// A pixel's four bytes as one word: zero only for a fully transparent black pixel.
std::uint32_t Word(Rgba8 p) {
  std::uint32_t word;
  std::memcpy(&word, &p, sizeof word);
  return word;
}

}  // namespace

Image::Image(int width, int height)
    : m_Width(std::max(0, width)), m_Height(std::max(0, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height) {}

void Image::Fill(Rgba8 colour) { std::fill(m_Pixels.begin(), m_Pixels.end(), colour); }

void Image::KeepTopRows(int rows) {
  if (rows < 0 || rows >= m_Height) return;
  m_Height = rows;
  m_Pixels.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(rows));
}

void Image::Blit(const Image& src, int x, int y) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(m_Width, x + src.m_Width), y1 = std::min(m_Height, y + src.m_Height);
  for (int py = y0; py < y1; ++py) {
    std::copy_n(&src.At(x0 - x, py - y), std::max(0, x1 - x0), &At(x0, py));
  }
}

void Image::BleedTransparentColours(int passes) {
  static_assert(sizeof(Rgba8) == 4, "pixels are packed RGBA bytes");
  const int w = m_Width, h = m_Height;
  if (w == 0 || h == 0) return;
  // For a ring of three rows: which pixels are coloured, and which have a coloured pixel among themselves
  // and their two row neighbours. Together they say which empty pixels have a coloured one around them,
  // so the rest are never looked at twice. Plain loops over bytes, which the compiler vectorises.
  const std::size_t stride = static_cast<std::size_t>(w) + 2;
  std::vector<std::uint8_t> coloured(stride * 3), near(stride * 4), wanted(static_cast<std::size_t>(w));
  const std::uint8_t* none = &near[stride * 3];  // the rows beyond the image's top and bottom
  auto markRow = [&](int y) {
    std::uint8_t* c = &coloured[static_cast<std::size_t>(y % 3) * stride];
    std::uint8_t* n = &near[static_cast<std::size_t>(y % 3) * stride];
    const Rgba8* row = &At(0, y);
    for (int x = 0; x < w; ++x) c[x + 1] = Word(row[x]) != 0;  // c[0] and c[w + 1] stay 0: outside the image
    for (int x = 0; x < w; ++x) n[x] = c[x] | c[x + 1] | c[x + 2];
  };
  std::vector<std::pair<std::size_t, Rgba8>> changes;
  for (int pass = 0; pass < passes; ++pass) {
    changes.clear();
    markRow(0);
    for (int y = 0; y < h; ++y) {
      if (y + 1 < h) markRow(y + 1);
      const std::uint8_t* colouredHere = &coloured[static_cast<std::size_t>(y % 3) * stride + 1];
      const std::uint8_t* above = &near[static_cast<std::size_t>((y + 2) % 3) * stride];
      const std::uint8_t* here = &near[static_cast<std::size_t>(y % 3) * stride];
      const std::uint8_t* below = &near[static_cast<std::size_t>((y + 1) % 3) * stride];
      if (y == 0) above = none;
      if (y + 1 == h) below = none;
      for (int x = 0; x < w; ++x) wanted[x] = (colouredHere[x] ^ 1) & (here[x] | above[x] | below[x]);
      const Rgba8* rows[3] = {y > 0 ? &At(0, y - 1) : nullptr, &At(0, y), y + 1 < h ? &At(0, y + 1) : nullptr};
      const std::uint8_t* const first = wanted.data();
      for (const std::uint8_t* at = first; (at = static_cast<const std::uint8_t*>(std::memchr(at, 1, first + w - at)));
           ++at) {
        const int x = static_cast<int>(at - first);
        int r = 0, g = 0, b = 0, n = 0;
        for (const Rgba8* row : rows) {
          if (!row) continue;
          for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
            const Rgba8 p = row[nx];
            if (Word(p) == 0) continue;
            r += p.r, g += p.g, b += p.b, ++n;
          }
        }
        changes.push_back({static_cast<std::size_t>(y) * w + x,
                           {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                            static_cast<std::uint8_t>(b / n), 0}});
      }
    }
    // Applied after the scan: every pixel of a pass reads the image as it was before the pass.
    for (const auto& [at, colour] : changes) m_Pixels[at] = colour;
    if (changes.empty()) break;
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
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(pixels);
  std::string why = "encoding failed";
  if (!png || !Files::WriteAtomically(path, PngText(*png), why)) {
    Log::Error("Cannot write image: " + path + " (" + why + ")");
    return false;
  }
  return true;
}


}  // namespace pim
