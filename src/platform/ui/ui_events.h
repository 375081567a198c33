// Finding and calling handler components: on an object and its ancestors, or on the ancestors only.
#pragma once

#include "platform/core/game_object.h"

namespace pim {

class UIEvents {
 public:
  // The first object from `from` upwards with an active, enabled component implementing H.
  template <class H>
  static GameObject* FindHandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
      if (Handler<H>(*o)) return o;
    }
    return nullptr;
  }

  // Calls fn(handler) for every enabled H component on the object; returns whether there was one.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& fn) {
    if (!target) return false;
    bool any = false;
    for (const auto& c : target->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        fn(*h);
        any = true;
      }
    }
    return any;
  }

  // Hands an event to every H component on the ancestors of `from`, from the direct parent up to the root:
  // how a list inside a pager lets sideways drags turn the page.
  template <class H, class F>
  static bool SendToParents(const GameObject& from, F&& fn) {
    bool any = false;
    for (Transform* p = from.transform().parent(); p; p = p->parent()) any |= Execute<H>(&p->gameObject(), fn);
    return any;
  }

 private:
  template <class H>
  static H* Handler(const GameObject& o) {
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
  }
};

}  // namespace pim
