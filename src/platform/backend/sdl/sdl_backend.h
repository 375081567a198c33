// The desktop and phone backend: a portrait window, real time, SDL events as input, SDL_Renderer drawing.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_draw_list_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/window_backend.h"
#include "platform/render/renderer.h"

namespace pim {

using SdlBackendOptions = WindowOptions;

class SdlBackend : public WindowBackend {
 public:
  explicit SdlBackend(SdlBackendOptions options = {});
  ~SdlBackend() override;

  // False when no window or renderer could be made; the reason is in the log.
  bool ok() const override { return m_Renderer != nullptr; }
  // A paced loop of its own.
  void RunFrames(const std::function<bool()>& frame) override;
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

 protected:
  // After each present, for backends that tell their page about frames.
  virtual void OnPresented() {}
  SDL_Window* window() const { return m_Window.get(); }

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
