// Finding a UI object on screen and tapping it through the headless pointer, the way a finger does.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pim::test {

// The centre of the object's rect on screen, in pixels from the bottom left.
inline Vec2 ScreenCentreOf(const GameObject& object) {
  Vec2 c[4];
  object.GetComponent<RectTransform>()->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

// A press at the point and a release there, a frame each.
inline void TapScreen(HeadlessBackend& backend, Engine& engine, Vec2 screen) {
  backend.PressAt(screen);
  engine.RunFrames(1);
  backend.ReleaseAt(screen);
  engine.RunFrames(1);
}

}  // namespace pim::test
