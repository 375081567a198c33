// Atlas pages holding many sprite images, with padding and extruded edges so bilinear sampling at a
// sprite's border never reads its neighbour.
#pragma once

#include <utility>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/shelf_packer.h"

namespace pim {

// Where a sprite sits: pixel rectangle on a page and its UVs (u right, v down, 0..1 over the page).
struct AtlasRegion {
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool Valid() const { return page >= 0; }
};

// The texture coordinate of texel edge `texel` on an axis of `size` texels. Renderers that scale a
// coordinate by the size and truncate (as software ones do) find that very texel, also when the size is
// not a power of two and texel / size has no exact float.
float TexelEdge(int texel, int size);

class TextureAtlas {
 public:
  explicit TextureAtlas(int pageSize = 1024, int padding = 2);

  // Places an image on the current page or a new one; an image larger than a page gets an invalid
  // region and an error line.
  AtlasRegion Add(const Image& image);
  // Pages are trimmed to the rows they use, rounded up to kRowMultiple, once packing is done.
  void Finish();
  static constexpr int kRowMultiple = 8;

  const std::vector<Image>& Pages() const { return m_Pages; }
  // Hands the pages over; the atlas has none after.
  std::vector<Image> TakePages() { return std::exchange(m_Pages, {}); }
  int PageSize() const { return m_PageSize; }

 private:
  void Extrude(Image& page, const AtlasRegion& r) const;

  int m_PageSize;
  int m_Padding;
  std::vector<Image> m_Pages;
  std::vector<ShelfPacker> m_Packers;
};

}  // namespace pim
