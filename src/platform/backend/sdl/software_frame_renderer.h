// Renders the current scene's frame into memory with SDL's software renderer: screenshots and pixel tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_draw_list_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/render/renderer.h"

namespace pim {

class HeadlessBackend;
class Scene;

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Pixel&) const = default;
};

class SoftwareFrameRenderer {
 public:
  // Needs no display and no video subsystem.
  SoftwareFrameRenderer(int width, int height);
  SoftwareFrameRenderer(const SoftwareFrameRenderer&) = delete;
  SoftwareFrameRenderer& operator=(const SoftwareFrameRenderer&) = delete;

  bool ok() const { return m_Renderer != nullptr; }
  int width() const { return m_Width; }
  int height() const { return m_Height; }

  // Builds the frame from the visible sprites and overlays and draws it; false when the renderer failed.
  bool Render();
  // Pixels from the top left; outside the frame reads as transparent black.
  Pixel At(int x, int y) const;
  // Screen pixels from the bottom left, as input and the camera count them.
  Pixel AtScreen(int x, int y) const { return At(x, m_Height - 1 - y); }
  // Every pixel, RGBA row by row from the top left.
  void CopyPixels(std::vector<std::uint8_t>& out) const;
  bool WritePng(const std::string& path) const;

  const Renderer& frame() const { return m_Frame; }

  // Renders during the headless backend's render phase.
  void AttachTo(HeadlessBackend& backend);

 private:
  int m_Width, m_Height;
  SdlSurfacePtr m_Surface;
  SdlRendererPtr m_Renderer;
  Renderer m_Frame;
  SdlDrawListRenderer m_Drawer;
};

}  // namespace pim
