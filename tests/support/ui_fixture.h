// A headless engine with one canvas and helpers to make UI objects and drive the pointer in canvas units.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace pim::test {

class UITest : public EngineTest {
 protected:
  explicit UITest(double step = 1.0 / 60.0) : EngineTest(step) {
    GameObject* root = scene().CreateObject("Canvas");
    canvasRect = root->AddComponent<RectTransform>();
    scaler = root->AddComponent<CanvasScaler>();
    canvas = root->AddComponent<Canvas>();
    events = scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  void SetScreen(int w, int h) {
    backend.SetScreenSize(w, h);
    Screen::Set(w, h);
  }

  // A rect of the given size centred at a canvas point (anchors at the parent's bottom-left).
  RectTransform* Rect(const std::string& name, Vec2 centre, Vec2 size, RectTransform* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, &(parent ? parent : canvasRect)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
  }
  UIImage* Panel(const std::string& name, Vec2 centre, Vec2 size, RectTransform* parent = nullptr) {
    return Rect(name, centre, size, parent)->gameObject().AddComponent<UIImage>();
  }

  Vec2 ToScreen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void Press(Vec2 c) { backend.PressAt(ToScreen(c)); Frames(1); }
  void Move(Vec2 c) { backend.MoveTo(ToScreen(c)); Frames(1); }
  void Release(Vec2 c) { backend.ReleaseAt(ToScreen(c)); Frames(1); }
  void Tap(Vec2 c) { Press(c); Release(c); }

  RectTransform* canvasRect = nullptr;
  CanvasScaler* scaler = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace pim::test
