// The desktop and phone backend: a portrait window, real time, SDL events as input, SDL_Renderer drawing.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_draw_list_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/backend.h"
#include "platform/render/renderer.h"

namespace pim {

struct SdlBackendOptions {
  int width = 540;  // window size in points; the drawable may hold more pixels on high-DPI screens
  int height = 960;
  std::string title = "Pimlaro";
  bool fullscreen = false;
  bool vsync = true;  // off only for benchmarks that want the cost of a frame, not the display's rate
  bool hidden = false;
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlBackendOptions options = {});
  ~SdlBackend() override;

  // False when no window or renderer could be made; the reason is in the log.
  bool ok() const { return m_Renderer != nullptr; }
  bool accelerated() const { return m_Accelerated; }

  double Now() override;
  void PollEvents(InputState& input, BackendEvents& events) override;
  int ScreenWidth() const override { return m_DrawableWidth; }
  int ScreenHeight() const override { return m_DrawableHeight; }
  void Render(Scene& scene) override;
  bool IsHeadless() const override { return false; }

  void ToggleFullscreen();
  // Sleeps what is left of the frame at this rate, measured from the previous call; vsync usually leaves
  // little to wait, the software renderer has none.
  void WaitForNextFrame(int targetFrameRate) override;

 private:
  void UpdateDrawableSize();
  void HandleKey(const SDL_KeyboardEvent& key, InputState& input);
  Vec2 FromWindow(int x, int y) const;
  void PointerDown(Vec2 p, InputState& input);
  void PointerUp(Vec2 p, InputState& input);

  SdlSubsystem m_Video;
  SdlWindowPtr m_Window;
  SdlRendererPtr m_Renderer;
  Renderer m_Frame;
  std::optional<SdlDrawListRenderer> m_Drawer;
  bool m_Accelerated = false;
  int m_DrawableWidth = 1, m_DrawableHeight = 1;
  Uint64 m_Start = 0;
  Uint64 m_FrameDeadline = 0;
  SDL_FingerID m_Finger = 0;
  bool m_FingerDown = false;
  bool m_MouseDown = false;
};

}  // namespace pim
