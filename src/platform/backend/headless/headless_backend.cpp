// The scripted headless backend.
#include "platform/backend/headless/headless_backend.h"

#include "platform/render/camera.h"

namespace pim {
namespace {

// Plays a script as input and lets simulated time pass without a window. Press, move, release, key
// and focus calls only store what they are given; the next PollEvents passes it on and clears the
// one-frame parts, while the held flags carry over to later frames. World positions become screen
// positions at the time of the call, through the main camera of that moment, or with x and y used
// as they are when there is none. Render builds a picture only while presents are counted.
Vec2 ToScreen(Vec3 world) {
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, double step) : m_Width(width), m_Height(height), m_Step(step) {}

void HeadlessBackend::PollEvents(InputState& input, BackendEvents& events) {
  input.pointer = m_Pointer;
  // Press is applied before release, so both scripted for one frame give pressed and released
  // together, with held false.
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
  // Unlike the focus change, a quit request is not cleared, so each later poll reports it again.
  events.quit = m_Quit;
  m_FocusChanged = false;
}

bool HeadlessBackend::Render(Scene& scene) {
  bool presented = false;
  if (m_CountPresents) {
    m_Frame.BuildFrame(m_Width, m_Height);
    presented = m_Shown.Differs(m_Frame.drawList(), m_Frame.background(), m_Width, m_Height);
    if (presented) ++m_Presents;
  }
  // After the count, so a hook can tell whether this frame would have been presented.
  if (m_RenderHook) m_RenderHook(scene, m_RenderUser);
  return presented;
}

void HeadlessBackend::Rest(double seconds) {
  if (seconds <= 0) return;
  // The same time goes into two sums: m_Slept stays part of Now for good, m_Rested is emptied by
  // TakeRestedTime.
  m_Slept += seconds;
  m_Rested += seconds;
}

double HeadlessBackend::TakeRestedTime() {
  const double rested = m_Rested;
  m_Rested = 0;
  return rested;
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
