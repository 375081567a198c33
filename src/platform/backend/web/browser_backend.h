// The browser's backend: SDL on the page's canvas, driven by the page's animation frames.
#pragma once

#include "platform/backend/sdl/sdl_backend.h"

namespace pim {

// The canvas is sized by the page (portrait, letterboxed on a wide screen) and drawn at the device pixel
// ratio. Touches drive the pointer through SDL; the browser's back button or gesture reaches the game as
// its back key instead of leaving the page; the audio output is resumed by the first touch or key, as
// browsers require.
class BrowserBackend : public SdlBackend {
 public:
  explicit BrowserBackend(const WindowOptions& options);

  void PollEvents(InputState& input, BackendEvents& events) override;
  // Times its drawing, so the page can tell the engine's part of a frame from the browser's.
  bool Render(Scene& scene) override;
  // Hands the loop to the page; returns only into the browser's event loop.
  void RunFrames(const std::function<bool()>& frame) override;
  double TakeRestedTime() override;

  // Between frames: with nothing due before the next animation frame (or the tab hidden), the page stops
  // asking for frames until a touch, a key, a change of the page, work handed over or the due time.
  void RestIfIdle();
  // The page's wake-up, after so many milliseconds at rest.
  void Wake(double sleptMs);

 protected:
  void OnPresented() override;

 private:
  bool m_ToldFirstFrame = false;
  bool m_Resting = false;
  double m_Rested = 0;
};

}  // namespace pim
