// The scripted headless backend.
#include "platform/backend/headless/headless_backend.h"

#include "platform/render/camera.h"

namespace pim {
namespace {

// Plays scripted input back to the frame loop. The press, release and key calls only note what is
// pending; the next PollEvents reports it, updates the held state kept between frames and clears
// it. World positions are converted when the call is made, so later camera moves don't shift them,
// and without a main camera x and y pass through as pixels.
Vec2 ToScreen(Vec3 world) {
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, double step) : m_Width(width), m_Height(height), m_Step(step) {}

void HeadlessBackend::PollEvents(InputState& input, BackendEvents& events) {
  input.pointer = m_Pointer;
  // Press is handled before release, so scripting both for one frame reports both edges and leaves
  // the pointer up, whichever was called first.
  if (m_PendingPress) {
    input.pressed = true;
    m_Held = true;
  }
  if (m_PendingRelease) {
    input.released = true;
    m_Held = false;
  }
  input.held = m_Held;
  m_PendingPress = m_PendingRelease = false;
  if (m_PendingSecondaryPress) input.secondaryPressed = m_SecondaryHeld = true;
  if (m_PendingSecondaryRelease) {
    input.secondaryReleased = true;
    m_SecondaryHeld = false;
  }
  input.secondaryHeld = m_SecondaryHeld;
  m_PendingSecondaryPress = m_PendingSecondaryRelease = false;
  for (Key k : m_PendingKeys) input.keysDown.set(static_cast<int>(k));
  m_PendingKeys.clear();
  events.focusChanged = m_FocusChanged;
  events.focused = m_Focused;
  events.quit = m_Quit;
  // A focus change is reported by one poll only, while the focused and quit values are repeated at
  // each poll.
  m_FocusChanged = false;
}

void HeadlessBackend::Render(Scene& scene) {
  if (m_RenderHook) m_RenderHook(scene, m_RenderUser);
}

void HeadlessBackend::PressAt(Vec2 screen) {
  m_Pointer = screen;
  m_PendingPress = true;
}

void HeadlessBackend::MoveTo(Vec2 screen) { m_Pointer = screen; }

void HeadlessBackend::Release() { m_PendingRelease = true; }

void HeadlessBackend::ReleaseAt(Vec2 screen) {
  m_Pointer = screen;
  m_PendingRelease = true;
}

void HeadlessBackend::PressSecondary() { m_PendingSecondaryPress = true; }

void HeadlessBackend::ReleaseSecondary() { m_PendingSecondaryRelease = true; }

void HeadlessBackend::PressKey(Key key) { m_PendingKeys.push_back(key); }

void HeadlessBackend::SetFocus(bool focused) {
  m_Focused = focused;
  m_FocusChanged = true;
}

void HeadlessBackend::PressAtWorld(Vec3 world) { PressAt(ToScreen(world)); }
void HeadlessBackend::MoveToWorld(Vec3 world) { MoveTo(ToScreen(world)); }
void HeadlessBackend::ReleaseAtWorld(Vec3 world) { ReleaseAt(ToScreen(world)); }

}  // namespace pim
