// Draw-list playback through SDL_RenderGeometryRaw, which reads our vertex layout in place.
#include "platform/backend/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/base/log.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/texture_store.h"

namespace pim {
namespace {

// Plays a draw list into an SDL renderer: clears to the background, then issues one geometry call
// per command, with SDL reading vertices and indices where they lie. Textures are uploaded when a
// command first needs them and cached by id, and a changed version in the store triggers a new
// upload. Coverage textures are widened to RGBA on the way. For a software renderer, texture
// coordinates may first be corrected in a copy of the vertices, which Draw then uses in place of
// the list's own.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, while 48 & 47 leaves 32.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// A coordinate meant for a texel edge but off it by float error lands on it exactly.
float OnTexelEdge(float uv, int size) {
  // The tolerance is in texels, not uv. On a page 100 wide, 0.299999 is 29.9999 texels and moves
  // to edge 30; 0.305 is 30.5 texels and stays as it is.
  constexpr float kNear = 1.0f / 256;
  const float texels = uv * static_cast<float>(size), edge = std::nearbyint(texels);
  return std::fabs(texels - edge) < kNear ? TexelEdge(static_cast<int>(edge), size) : uv;
}

// Rounds outward, so partly covered pixels stay inside the clip: x 10.4 with width 5.2 ends at
// 15.6 and gives pixels 10 to 16, a width of 6.
SDL_Rect PixelRect(const RectF& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, StoreCopies copies)
    : m_Renderer(renderer), m_Copies(copies) {
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // If the query fails this stays false and vertices are used uncorrected.
  m_Truncates = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* SdlDrawListRenderer::TextureFor(TextureId id) {
  const TextureData* data = TextureStore::Get(id);
  if (!data) return nullptr;
  // Ids index the table directly. It grows before the reference below is taken, since resizing
  // would leave an older reference dangling.
  if (static_cast<std::size_t>(id) >= m_Textures.size()) m_Textures.resize(static_cast<std::size_t>(id) + 1);
  CachedTexture& cached = m_Textures[static_cast<std::size_t>(id)];
  // Tested before the texel count, because after an upload under LetGo the store has been told to
  // release the texels and only the cached texture counts.
  if (cached.texture && cached.version == data->version) return cached.texture.get();

  const std::size_t expected =
      static_cast<std::size_t>(data->width) * static_cast<std::size_t>(data->height) * data->BytesPerTexel();
  if (data->width <= 0 || data->height <= 0 || data->texels.size() != expected) {
    // The version is remembered on failure too, so a bad texture is logged once per version and
    // not on every draw.
    if (cached.version != data->version) Log::Error("Texture '" + data->name + "' has no valid pixels");
    cached = {};
    cached.version = data->version;
    return nullptr;
  }
  int w = 0, h = 0;
  // A new version of the same size reuses the SDL texture; only a change of size, or a texture
  // that cannot be queried, makes a new one.
  if (!cached.texture || SDL_QueryTexture(cached.texture.get(), nullptr, nullptr, &w, &h) != 0 ||
      w != data->width || h != data->height) {
    cached.texture.reset(SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           data->width, data->height));
    if (!cached.texture) {
      Log::Error("Texture '" + data->name + "' couldn't be created: " + SDL_GetError());
      cached.version = data->version;
      return nullptr;
    }
    SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.texture.get(), SDL_ScaleModeLinear);
  }
  if (data->format == TextureFormat::Alpha8) {
    UploadCoverage(cached.texture.get(), data->texels.data(), data->width, data->height);
  } else {
    SDL_UpdateTexture(cached.texture.get(), nullptr, data->texels.data(), data->width * 4);
  }
  cached.version = data->version;
  ++m_Uploads;
  if (m_Copies == StoreCopies::LetGo) TextureStore::ReleaseTexels(id);
  return cached.texture.get();
}

// Textures hold RGBA only: coverage turns into white texels a band of rows at a time, so no full-size
// copy is ever made.
void SdlDrawListRenderer::UploadCoverage(SDL_Texture* texture, const std::uint8_t* coverage, int width, int height) {
  constexpr int kBandTexels = 64 * 1024;
  // A width of 1000 gives 65 rows a band, so 200 rows go up as 65, 65, 65 and 5. A texture wider
  // than a whole band still gets one row at a time.
  const int rows = std::max(1, kBandTexels / std::max(1, width));
  m_Band.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::min(rows, height)) * 4);
  for (int y = 0; y < height; y += rows) {
    const int count = std::min(rows, height - y);
    const std::uint8_t* in = coverage + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < texels; ++i) {
      const std::uint8_t texel[4] = {255, 255, 255, in[i]};
      std::memcpy(&m_Band[i * 4], texel, 4);
    }
    const SDL_Rect band{0, y, width, count};
    SDL_UpdateTexture(texture, &band, m_Band.data(), width * 4);
  }
}

// On a page whose size is not a power of two, uvs summed or scaled in float (a sprite's far edge, a
// nine-slice border) miss the texel edge by an ulp, and truncating finds the texel before it.
const DrawVertex* SdlDrawListRenderer::SnappedToTexels(const DrawList& list) {
  // Returns the list's own vertices or m_Snapped, which the next call may overwrite, so the
  // pointer is good for the current draw only.
  const auto& vertices = list.vertices();
  if (!m_Truncates) return vertices.data();
  bool copied = false;
  for (const DrawCommand& cmd : list.commands()) {
    const TextureData* data = cmd.texture != kNoTexture ? TextureStore::Get(cmd.texture) : nullptr;
    if (!data || (PowerOfTwo(data->width) && PowerOfTwo(data->height))) continue;
    // Copied once, at the first command whose page needs it, since the list is const; vertices of
    // other commands keep their values in the copy.
    if (!copied) m_Snapped.assign(vertices.begin(), vertices.end());
    copied = true;
    for (int i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
      // Indices count from the start of the whole vertex array, not from the command's first
      // vertex; the geometry call in Draw relies on the same.
      DrawVertex& v = m_Snapped[static_cast<std::size_t>(list.indices()[static_cast<std::size_t>(i)])];
      v.u = OnTexelEdge(v.u, data->width);
      v.v = OnTexelEdge(v.v, data->height);
    }
  }
  return copied ? m_Snapped.data() : vertices.data();
}

void SdlDrawListRenderer::Draw(const DrawList& list, Color background) {
  // Starts without a clip, to agree with clipOn being false below.
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  SDL_SetRenderDrawColor(m_Renderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderClear(m_Renderer);

  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  // An empty list still leaves the cleared background to present.
  if (vertices.empty()) return;
  const DrawVertex* v = SnappedToTexels(list);
  const int stride = static_cast<int>(sizeof(DrawVertex));
  static_assert(offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3, "colour bytes must be r, g, b, a");

  bool clipOn = false;
  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.indexCount <= 0) continue;
    SDL_Texture* texture = nullptr;
    if (cmd.texture != kNoTexture) {
      texture = TextureFor(cmd.texture);
      // A null texture would make SDL fill the shape with plain vertex colours, so a command whose
      // texture is unavailable is left out.
      if (!texture) continue;
    }
    if (cmd.clipped) {
      SDL_Rect clip = PixelRect(cmd.clip);
      // Skipping before the clip is set keeps clipOn in step with what the renderer holds.
      if (clip.w <= 0 || clip.h <= 0) continue;  // clipped to nothing
      SDL_RenderSetClipRect(m_Renderer, &clip);
      clipOn = true;
    } else if (clipOn) {
      SDL_RenderSetClipRect(m_Renderer, nullptr);
      clipOn = false;
    }
    SDL_RenderGeometryRaw(m_Renderer, texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r), stride,
                          &v->u, stride, static_cast<int>(vertices.size()), indices.data() + cmd.firstIndex,
                          cmd.indexCount, static_cast<int>(sizeof(int)));
  }
  // Leaves no clip behind for whatever uses the renderer next.
  if (clipOn) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace pim
