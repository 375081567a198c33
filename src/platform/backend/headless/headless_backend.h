// No window: a simulated clock advancing a fixed step per frame and a scripted pointer and keys.
#pragma once

#include <vector>

#include "platform/core/backend.h"
#include "platform/render/renderer.h"
#include "platform/render/shown_frame.h"

namespace pim {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int width = 1080, int height = 1920, double step = 1.0 / 60.0);

  double Now() override { return static_cast<double>(m_Frames++) * m_Step + m_Slept; }
  void PollEvents(InputState& input, BackendEvents& events) override;
  int ScreenWidth() const override { return m_Width; }
  int ScreenHeight() const override { return m_Height; }
  // Shows nothing, and says so, unless presents are counted.
  bool Render(Scene& scene) override;
  bool IsHeadless() const override { return true; }
  void SetNextFrameDue(double seconds) override { m_Due = seconds; }
  double TakeRestedTime() override;

  // Counting presents: each frame is then built as a window builds it, and counted when a window would
  // draw and present it (its picture differs from the one before). Off by default, as it costs a frame's
  // building every frame.
  void CountPresents(bool on) { m_CountPresents = on; }
  long long presents() const { return m_Presents; }
  // What the engine said after the last frame: seconds until anything is due.
  double due() const { return m_Due; }
  // Sleeps as a window with nothing to do would: the simulated clock moves on by this much before the next
  // frame, counted as rested.
  void Rest(double seconds);

  void SetScreenSize(int width, int height) {
    m_Width = width;
    m_Height = height;
  }
  double step() const { return m_Step; }

  // Script for the next frame. Screen positions are pixels from the bottom left.
  void PressAt(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  void ReleaseAt(Vec2 screen);
  // The secondary button, pressed and let go where the pointer is.
  void PressSecondary();
  void ReleaseSecondary();
  void PressKey(Key key);
  void SetFocus(bool focused);
  void RequestQuit() { m_Quit = true; }
  // World positions go through the main camera.
  void PressAtWorld(Vec3 world);
  void MoveToWorld(Vec3 world);
  void ReleaseAtWorld(Vec3 world);

  // A renderer can be attached for screenshots; headless runs draw nothing by default.
  using RenderHook = void (*)(Scene&, void*);
  void SetRenderHook(RenderHook hook, void* user) {
    m_RenderHook = hook;
    m_RenderUser = user;
  }

 private:
  int m_Width, m_Height;
  double m_Step;
  long long m_Frames = 0;
  Vec2 m_Pointer;
  bool m_Held = false;
  bool m_PendingPress = false, m_PendingRelease = false;
  bool m_SecondaryHeld = false, m_PendingSecondaryPress = false, m_PendingSecondaryRelease = false;
  std::vector<Key> m_PendingKeys;
  bool m_FocusChanged = false, m_Focused = true, m_Quit = false;
  RenderHook m_RenderHook = nullptr;
  void* m_RenderUser = nullptr;
  bool m_CountPresents = false;
  long long m_Presents = 0;
  Renderer m_Frame;
  ShownFrame m_Shown;
  double m_Due = 0;
  double m_Slept = 0, m_Rested = 0;
};

}  // namespace pim
