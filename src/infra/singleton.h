// Generic accessor for a manager component of which the scene holds exactly one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pim {

template <class T>
class Singleton : public Component {
 public:
  // The cached manager, looked up again once the cached one is gone; none when the scene has none.
  // It never creates one.
  static T* Instance() {
    if (T* cached = instance.Get()) return cached;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    T* found = engine->scene().template FindObjectOfType<T>();
    instance = found;
    return found;
  }

 private:
  static inline Weak<T> instance;
};

}  // namespace pim
