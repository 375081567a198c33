// Builds every sprite and packs them, tallest first, into atlas pages.
#include "art/artwork.h"

#include <algorithm>
#include <numeric>

#include "art/artwork_parts.h"

namespace pim {

ArtworkSet BuildArtwork(int pixelsPerUnit) {
  // The set records the clamped value, not the argument: a request for 5 is drawn and stored as 8.
  int ppu = std::clamp(pixelsPerUnit, 8, 400);
  ArtworkSet set;
  set.pixelsPerUnit = ppu;
  artwork::AddTileArt(ppu, set.sprites);
  artwork::AddItemArt(ppu, set.sprites);
  artwork::AddUiArt(ppu, set.sprites);
  artwork::AddIconArt(ppu, set.sprites);
  artwork::AddSymbolArt(ppu, set.sprites);

  int largest = 0;
  for (const SpriteArt& s : set.sprites) largest = std::max({largest, s.image.Width(), s.image.Height()});
  // Doubles until the largest side fits with 8 pixels to spare, or 8192 is reached: a side of 1020
  // needs 1028, so the page becomes 2048.
  int pageSize = 1024;
  while (pageSize < largest + 8 && pageSize < 8192) pageSize *= 2;
  set.atlas = TextureAtlas(pageSize, 2);

  // Only indices are sorted, so the sprites keep their own order. The stable sort leaves equal
  // heights in drawing order, which makes the packing repeatable.
  std::vector<std::size_t> order(set.sprites.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return set.sprites[a].image.Height() > set.sprites[b].image.Height();
  });
  for (std::size_t i : order) set.sprites[i].region = set.atlas.Add(set.sprites[i].image);
  set.atlas.Finish();
  for (SpriteArt& s : set.sprites) {
    // A sprite without a valid region has no page to index, so it is skipped but stays in the set.
    if (!s.region.Valid()) continue;
    const Image& page = set.atlas.Pages()[static_cast<std::size_t>(s.region.page)];
    s.region.u0 = TexelEdge(s.region.x, page.Width());
    s.region.v0 = TexelEdge(s.region.y, page.Height());
    s.region.u1 = TexelEdge(s.region.x + s.region.w, page.Width());
    s.region.v1 = TexelEdge(s.region.y + s.region.h, page.Height());
  }
  return set;
}

}  // namespace pim
