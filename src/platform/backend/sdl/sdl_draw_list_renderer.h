// Plays a DrawList on an SDL_Renderer: one geometry call per command, textures uploaded from the store.
#pragma once

#include <vector>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/base/math.h"
#include "platform/render/draw_list.h"

namespace pim {

class SdlDrawListRenderer {
 public:
  enum class StoreCopies {
    Keep,     // other renderers may draw the store's textures too (tests, screenshots)
    LetGo,    // this one alone draws them all run long: once uploaded, the store's texels go
  };
  // The renderer is borrowed and must outlive this object.
  explicit SdlDrawListRenderer(SDL_Renderer* renderer, StoreCopies copies = StoreCopies::Keep);

  // Clears to the background and draws every command; the caller presents.
  void Draw(const DrawList& list, Color background);
  int uploads() const { return m_Uploads; }

 private:
  struct CachedTexture {
    SdlTexturePtr texture;
    int version = -1;
  };
  SDL_Texture* TextureFor(TextureId id);
  void UploadCoverage(SDL_Texture* texture, const std::uint8_t* coverage, int width, int height);
  const DrawVertex* SnappedToTexels(const DrawList& list);

  SDL_Renderer* m_Renderer;
  StoreCopies m_Copies;
  std::vector<CachedTexture> m_Textures;
  bool m_Truncates = false;            // a software renderer: it finds a texel by truncating uv × size
  std::vector<DrawVertex> m_Snapped;  // the frame's vertices with uvs on exact texel edges, reused
  std::vector<std::uint8_t> m_Band;  // white texels of a few rows of coverage, reused by every upload
  int m_Uploads = 0;
};

}  // namespace pim
