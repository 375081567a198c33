// Pointer and keys as the game sees them this frame; a backend fills the state before each frame.
#pragma once

#include <bitset>

#include "platform/base/engine_context.h"
#include "platform/base/math.h"

namespace pim {

enum class Key : int {
  None = 0,
  Escape,  // also the device back key
  Enter, Space, Backspace, Tab, Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count,
};

struct InputState {
  Vec2 pointer;  // screen pixels, origin at the bottom left
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  // The secondary (right) mouse button, for desktop tools such as the level editor; phones have none.
  bool secondaryHeld = false;
  bool secondaryPressed = false;
  bool secondaryReleased = false;
  std::bitset<static_cast<int>(Key::Count)> keysDown;
  bool multiTouch = true;

  void BeginFrame() {
    pressed = released = false;
    secondaryPressed = secondaryReleased = false;
    keysDown.reset();
  }
};

class Input {
 public:
  // Button 0 is the primary button (or the finger), 1 the secondary one.
  static bool GetMouseButtonDown(int button = 0) { return button == 0 ? State().pressed : button == 1 && State().secondaryPressed; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 ? State().released : button == 1 && State().secondaryReleased; }
  static bool GetMouseButton(int button = 0) { return button == 0 ? State().held : button == 1 && State().secondaryHeld; }
  static Vec2 mousePosition() { return State().pointer; }
  static bool GetKeyDown(Key key) { return State().keysDown.test(static_cast<int>(key)); }
  static bool BackKeyDown() { return GetKeyDown(Key::Escape); }
  static bool multiTouchEnabled() { return State().multiTouch; }
  static void SetMultiTouchEnabled(bool on) { State().multiTouch = on; }

  static InputState& State() { return EngineContext::Current().Get<InputState>(); }
};

}  // namespace pim
