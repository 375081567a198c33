// Software rendering into an RGBA surface.
#include "platform/backend/sdl/software_frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/render/png_writer.h"

namespace pim {
namespace {

// Draws a frame into a memory surface and reads it back as single pixels, a packed copy or a PNG.
// Construction chains surface, renderer and drawer, each built on the one before; Render checks
// the renderer, the readers check the surface. The readers go straight to the surface's memory, so
// they show what the last Render left there.
SDL_Surface* MakeSurface(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) Log::Error(std::string("Frame surface couldn't be created: ") + SDL_GetError());
  return s;
}

SDL_Renderer* MakeRenderer(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) Log::Error(std::string("Software renderer couldn't be created: ") + SDL_GetError());
  return r;
}

}  // namespace

// Sizes below 1 become 1, so 0 by -5 gives a 1 by 1 frame.
SoftwareFrameRenderer::SoftwareFrameRenderer(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Surface(MakeSurface(m_Width, m_Height)),
      m_Renderer(MakeRenderer(m_Surface.get())),
      m_Drawer(m_Renderer.get()) {}

bool SoftwareFrameRenderer::Render() {
  if (!m_Renderer) return false;
  m_Frame.BuildFrame(m_Width, m_Height);
  m_Drawer.Draw(m_Frame.drawList(), m_Frame.background());
  // SDL may queue draw commands; presenting flushes them, so the surface holds the finished frame
  // when this returns.
  SDL_RenderPresent(m_Renderer.get());
  return true;
}

Pixel SoftwareFrameRenderer::At(int x, int y) const {
  if (!m_Surface || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
  const auto* row = static_cast<const std::uint8_t*>(m_Surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_Surface->pitch;
  // Four bytes a pixel: with a pitch of 12, pixel (2, 1) starts at byte 12 + 8 = 20.
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void SoftwareFrameRenderer::CopyPixels(std::vector<std::uint8_t>& out) const {
  const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
  out.resize(row * static_cast<std::size_t>(m_Height));
  if (!m_Surface) return;
  // Row by row, because the surface's pitch may be wider than the packed width * 4.
  for (int y = 0; y < m_Height; ++y)
    std::memcpy(&out[row * static_cast<std::size_t>(y)],
                static_cast<const std::uint8_t*>(m_Surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_Surface->pitch, row);
}

bool SoftwareFrameRenderer::WritePng(const std::string& path) const {
  if (!m_Surface) return false;
  const PngPixels pixels{static_cast<const std::uint8_t*>(m_Surface->pixels), m_Width, m_Height,
                         static_cast<std::size_t>(m_Surface->pitch), true};
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(pixels);
  // Stands when encoding yields nothing, as the || then skips the write.
  std::string why = "encoding failed";
  if (!png || !Files::WriteAtomically(path, PngText(*png), why)) {
    Log::Error("Screenshot couldn't be written to '" + path + "': " + why);
    return false;
  }
  Log::Info("Screenshot written to '" + path + "'");
  return true;
}

void SoftwareFrameRenderer::AttachTo(HeadlessBackend& backend) {
  // The hook keeps a bare pointer, so this object must outlive its last call.
  backend.SetRenderHook([](Scene&, void* self) { static_cast<SoftwareFrameRenderer*>(self)->Render(); }, this);
}

}  // namespace pim
