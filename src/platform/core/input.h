// Pointer and keys as the game sees them this frame; a backend fills the state before each frame.
#pragma once

#include <bitset>

#include "platform/base/engine_context.h"
#include "platform/core/math.h"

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
  std::bitset<static_cast<int>(Key::Count)> keysDown;
  bool multiTouch = true;

  void BeginFrame() {
    pressed = released = false;
    keysDown.reset();
  }
};

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && State().pressed; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && State().released; }
  static bool GetMouseButton(int button = 0) { return button == 0 && State().held; }
  static Vec2 mousePosition() { return State().pointer; }
  static bool GetKeyDown(Key key) { return State().keysDown.test(static_cast<int>(key)); }
  static bool BackKeyDown() { return GetKeyDown(Key::Escape); }
  static bool multiTouchEnabled() { return State().multiTouch; }
  static void SetMultiTouchEnabled(bool on) { State().multiTouch = on; }

  static InputState& State() { return EngineContext::Current().Get<InputState>(); }
};

}  // namespace pim
