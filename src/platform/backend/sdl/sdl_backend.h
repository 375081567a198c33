// The desktop and phone backend: a portrait window, real time, SDL events as input, SDL_Renderer drawing.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_draw_list_renderer.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/core/window_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/shown_frame.h"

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
  // Draws and presents only a picture that differs from the one on the screen, and nothing while the window
  // is hidden or minimised.
  bool Render(Scene& scene) override;
  bool IsHeadless() const override { return false; }
  long long presents() const { return m_Presents; }

  void ToggleFullscreen();
  // Sleeps what is left of the frame at this rate, measured from the previous call; vsync usually leaves
  // little to wait, the software renderer has none. When nothing is due before the next frame, sleeps until
  // an event comes or the game's next due time; while the window is hidden, until an event comes.
  void WaitForNextFrame(int targetFrameRate) override;
  void SetNextFrameDue(double seconds) override { m_Due = seconds; }
  double TakeRestedTime() override;

 protected:
  // After each present, for backends that tell their page about frames.
  virtual void OnPresented() {}
  SDL_Window* window() const { return m_Window.get(); }
  bool hidden() const { return m_Hidden; }
  double nextFrameDue() const { return m_Due; }

 private:
  void UpdateDrawableSize();
  // After the window's events: hidden or minimised draws nothing, and shown again draws afresh.
  void UpdateVisibility();
  // Waits for an event, for at most this long (infinity: for as long as it takes), but not before a frame
  // of frameSeconds has passed since this frame began.
  void Rest(double seconds, double frameSeconds);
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
  Uint64 m_FrameStart = 0;  // when the frame's events were read: a due time counts from there
  ShownFrame m_Shown;
  long long m_Presents = 0;
  bool m_Hidden = false;
  double m_Due = 0;
  double m_Rested = 0;
  SDL_FingerID m_Finger = 0;
  bool m_FingerDown = false;
  bool m_MouseDown = false;
};

}  // namespace pim
