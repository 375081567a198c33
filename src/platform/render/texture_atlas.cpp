// Shelf-packed atlas pages with edge extrusion.
#include "platform/render/texture_atlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace pim {

// Gives the texture coordinate of a texel's leading edge, meant to scale back to that same texel:
// 3 of 4 gives 0.75, and 0.75 * 4 is 3 again.
float TexelEdge(int texel, int size) {
  if (size <= 0) return 0;
  const float extent = static_cast<float>(size), edge = static_cast<float>(texel);
  float v = edge / extent;
  // The quotient may be an ulp short, which truncates to the texel before; a step or two up reaches it.
  for (int step = 0; step < 4 && v * extent < edge; ++step) v = std::nextafter(v, 2.0f);
  return v;
}

// Extrude writes one pixel beyond each side of a region, so padding below 1 would let it overwrite
// neighbours or leave the page.
TextureAtlas::TextureAtlas(int pageSize, int padding) : m_PageSize(pageSize), m_Padding(std::max(1, padding)) {}

AtlasRegion TextureAtlas::Add(const Image& image) {
  AtlasRegion r;
  int w = image.Width() + 2 * m_Padding, h = image.Height() + 2 * m_Padding;
  if (image.Empty() || w > m_PageSize || h > m_PageSize) {
    Log::Error("Atlas cannot hold an image of " + std::to_string(image.Width()) + "x" +
               std::to_string(image.Height()));
    return r;
  }
  std::optional<PackedSpot> spot;
  // Only the newest page is tried; gaps left on earlier ones are not revisited.
  if (!m_Packers.empty()) spot = m_Packers.back().Pack(w, h);
  if (!spot) {
    m_Pages.emplace_back(m_PageSize, m_PageSize);
    m_Packers.emplace_back(m_PageSize, m_PageSize);
    // An empty page must accept this, since the size check above already limited w and h to the
    // page.
    spot = m_Packers.back().Pack(w, h);
  }
  r.page = static_cast<int>(m_Pages.size()) - 1;
  r.x = spot->x + m_Padding;
  r.y = spot->y + m_Padding;
  r.w = image.Width();
  r.h = image.Height();
  Image& page = m_Pages.back();
  page.Blit(image, r.x, r.y);
  Extrude(page, r);
  return r;
}

// Copies the outermost row and column of the sprite one pixel outwards.
void TextureAtlas::Extrude(Image& page, const AtlasRegion& r) const {
  for (int x = r.x; x < r.x + r.w; ++x) {
    page.At(x, r.y - 1) = page.At(x, r.y);
    page.At(x, r.y + r.h) = page.At(x, r.y + r.h - 1);
  }
  // Runs after the rows and one pixel past both ends, so the corners are filled from the rows just
  // copied.
  for (int y = r.y - 1; y <= r.y + r.h; ++y) {
    page.At(r.x - 1, y) = page.At(r.x, y);
    page.At(r.x + r.w, y) = page.At(r.x + r.w - 1, y);
  }
}

void TextureAtlas::Finish() {
  for (std::size_t i = 0; i < m_Pages.size(); ++i) {
    const int used = m_Packers[i].UsedHeight() + m_Padding;
    // Rounds up to a whole multiple: with a kRowMultiple of 4, 101 used rows would become 104,
    // capped at the page size.
    const int height = std::min(m_PageSize, (used + kRowMultiple - 1) / kRowMultiple * kRowMultiple);
    if (height < m_Pages[i].Height()) m_Pages[i].KeepTopRows(height);
  }
}

}  // namespace pim
