// Drawing and hit-testing a canvas tree: one depth-first walk in draw order, children after their parent.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_element.h"

namespace pim {
namespace {

// Keeps a list of enabled canvases per engine context and runs a visitor over a canvas's rect
// tree. OnEnable claims the root and enters the list, OnDisable undoes both, and without a root
// drawing, layout and raycasts do nothing. Walk brings layout up to date and works out each node's
// matrix, rect and alpha on the way down. Drawing, hit-testing and plain layout differ just in the
// visitor, so they see the same geometry.
struct EnabledCanvases {
  std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& Registry() { return EngineContext::Current().Get<EnabledCanvases>().canvases; }

// What a node hands to its children: its local-to-canvas matrix, its rect in its own space, and
// the product of the alphas from the root down to it.
struct WalkState {
  Affine2D toCanvas;
  RectF rect;
  float alpha = 1;
};

// Visits rt and its active UI children; Visitor::Enter returns false to skip a subtree.
template <class Visitor>
void Walk(RectTransform& rt, const WalkState& parent, bool isRoot, Visitor& v) {
  // Must come before the matrix and rect are read and the children are visited: a layout group may
  // resize this rect and place its children here.
  for (int i = 0; i < rt.elementCount(); ++i) rt.element(i)->PrepareWalk();
  WalkState s;
  s.toCanvas = isRoot ? rt.LocalMatrix(RectF{}) : parent.toCanvas * rt.LocalMatrix(parent.rect);
  s.rect = rt.RectIn({parent.rect.w, parent.rect.h});
  s.alpha = parent.alpha;
  for (int i = 0; i < rt.elementCount(); ++i) s.alpha *= rt.element(i)->SubtreeAlpha();
  // A refused node gets no Leave, so a visitor must return false before it pushes a clip or raises
  // a count.
  if (!v.Enter(rt, s)) return;
  for (Transform* child : rt.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.IsDestroyed()) continue;
    auto* crt = go.GetComponent<RectTransform>();
    // A child without a RectTransform is passed over with everything beneath it. A nested canvas
    // root is walked from its own canvas instead.
    if (!crt || crt->isCanvasRoot()) continue;
    Walk(*crt, s, false, v);
  }
  v.Leave(rt, s);
}

// The upright box around four points, so a rotated clip rect clips to its bounding box rather than
// its slanted edges.
RectF Bounds(const Vec2 p[4]) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Corners(const Affine2D& m, const RectF& r, Vec2 out[4]) {
  out[0] = Apply(m, {r.x, r.y});
  out[1] = Apply(m, {r.x, r.y + r.h});
  out[2] = Apply(m, {r.x + r.w, r.y + r.h});
  out[3] = Apply(m, {r.x + r.w, r.y});
}

struct DrawVisitor {
  DrawList& list;
  Affine2D canvasToDraw;
  float scale;

  bool Enter(RectTransform& rt, const WalkState& s) {
    if (s.alpha <= 0) return false;
    UIDrawContext ctx{list, canvasToDraw * s.toCanvas, s.rect, s.alpha, 1};
    // The root of the determinant is the matrix's mean scale, whatever its rotation: 2 by 2 gives
    // 2, and 4 by 1 gives 2 as well.
    ctx.pixelsPerUnit = scale * std::sqrt(std::fabs(s.toCanvas.a * s.toCanvas.d - s.toCanvas.b * s.toCanvas.c));
    for (int i = 0; i < rt.elementCount(); ++i) rt.element(i)->Draw(ctx);
    // Pushed after this node's own elements are drawn, so its clip holds for the children alone.
    if (rt.clipChildren) {
      Vec2 c[4];
      Corners(ctx.toDraw, s.rect, c);
      list.PushClip(Bounds(c));
    }
    return true;
  }
  void Leave(RectTransform& rt, const WalkState&) {
    if (rt.clipChildren) list.PopClip();
  }
};

struct RayVisitor {
  Vec2 point;  // canvas units
  GameObject* hit = nullptr;
  int clippedDepth = 0;  // > 0 while inside a clip that excludes the point

  // Takes the point into local space, so rotated rects test exactly. The right and top edges are
  // excluded, so a point on an edge shared by two rects hits one of them.
  static bool Inside(const Affine2D& toCanvas, const RectF& r, Vec2 p) {
    Vec2 l = Apply(toCanvas.Inverse(), p);
    return l.x >= r.x && l.y >= r.y && l.x < r.x + r.w && l.y < r.y + r.h;
  }
  bool Enter(RectTransform& rt, const WalkState& s) {
    for (int i = 0; i < rt.elementCount(); ++i)
      if (!rt.element(i)->SubtreeBlocksRaycasts()) return false;
    bool inside = Inside(s.toCanvas, s.rect, point);
    if (clippedDepth == 0) {
      for (int i = 0; i < rt.elementCount(); ++i) {
        const UIElement& e = *rt.element(i);
        if (e.IsRaycastTarget() && e.isActiveAndEnabled() && Inside(s.toCanvas, e.RaycastRect(s.rect), point)) {
          // Overwrites an earlier hit: what is visited later is drawn on top, so the last match is
          // the topmost.
          hit = &rt.gameObject();
          break;
        }
      }
    }
    // Raised after the node's own test, so a clip hides the children from the pointer but not its
    // own object.
    if (rt.clipChildren && !inside) ++clippedDepth;
    return true;
  }
  void Leave(RectTransform& rt, const WalkState& s) {
    // Repeats Enter's test on the same state, so the count goes down exactly where it went up.
    if (rt.clipChildren && !Inside(s.toCanvas, s.rect, point)) --clippedDepth;
  }
};

}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
  m_Root = GetComponent<RectTransform>();
  if (!m_Root) {
    Log::Error("Canvas on '" + gameObject().name() + "' has no RectTransform; it will not be drawn");
    return;
  }
  m_Root->m_RootOf = this;
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  // The order is read here, when a canvas is enabled. Canvases of equal order keep their places,
  // with a newly added one last and so on top.
  std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Overlays::Register(this);
}

void Canvas::OnDisable() {
  Overlays::Unregister(this);
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (m_Root && m_Root->m_RootOf == this) m_Root->m_RootOf = nullptr;
  m_Root = nullptr;
}

float Canvas::ScaleFactorFor(int w, int h) const {
  const auto* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactor(w, h) : 1.0f;
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::width(), Screen::height()); }

Vec2 Canvas::size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen * (1.0f / ScaleFactor()); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

void Canvas::DrawOverlay(DrawList& list, int screenWidth, int screenHeight) {
  if (!m_Root || !isActiveAndEnabled()) return;
  float s = ScaleFactorFor(screenWidth, screenHeight);
  // Flips y, since canvas units grow upwards and the draw list's grow downwards: at scale 2 on a
  // 1000 pixel high screen, (10, 20) lands on (20, 960).
  DrawVisitor v{list, Affine2D{s, 0, 0, -s, 0, static_cast<float>(screenHeight), 0}, s};
  Walk(*m_Root, WalkState{}, true, v);
}

// The visitor does nothing; the PrepareWalk calls inside Walk do the work. Unlike drawing, this
// also enters subtrees with zero alpha.
void Canvas::UpdateLayout() const {
  if (!m_Root || !isActiveAndEnabled()) return;
  struct LayoutVisitor {
    bool Enter(RectTransform&, const WalkState&) { return true; }
    void Leave(RectTransform&, const WalkState&) {}
  } v;
  Walk(*m_Root, WalkState{}, true, v);
}

GameObject* Canvas::Raycast(Vec2 screen) const {
  if (!m_Root || !raycasts || !isActiveAndEnabled()) return nullptr;
  RayVisitor v{ScreenToCanvas(screen)};
  Walk(*m_Root, WalkState{}, true, v);
  return v.hit;
}

}  // namespace pim
