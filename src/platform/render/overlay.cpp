// Registry of overlay drawers.
#include "platform/render/overlay.h"

#include <algorithm>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

// Keeps the current engine context's overlay drawers in one list of unowned pointers, without
// duplicates, sorted on registration so that readers can walk it as it stands.
struct Registered {
  std::vector<OverlayDrawer*> drawers;
};

std::vector<OverlayDrawer*>& List() { return EngineContext::Current().Get<Registered>().drawers; }

}  // namespace

void Overlays::Register(OverlayDrawer* drawer) {
  auto& l = List();
  if (std::find(l.begin(), l.end(), drawer) != l.end()) return;
  l.push_back(drawer);
  // The newcomer starts at the end and the sort is stable, so adding order 0 to 0, 5 puts it
  // between them.
  std::stable_sort(l.begin(), l.end(),
                   [](const OverlayDrawer* a, const OverlayDrawer* b) { return a->OverlayOrder() < b->OverlayOrder(); });
}

void Overlays::Unregister(OverlayDrawer* drawer) {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), drawer), l.end());
}

const std::vector<OverlayDrawer*>& Overlays::All() { return List(); }

}  // namespace pim
