// The words of a watch-for-coins button: what it pays while it can be used, and why it rests when it cannot.
#pragma once

#include "platform/text/local_text.h"

namespace pim {

class Label;

class WatchCaption {
 public:
  Label* label = nullptr;
  LocalText ready;  // what the button pays, such as "+25 coins"

  // secondsToPoll above 0: it rests after a tap until readiness is asked again, that long from now; else
  // without a video it waits for one to load. The label is written only when its words change.
  void Show(bool videoReady, float secondsToPoll);

  static constexpr const char* kLoading = "watch.loading";  // the key of "Loading…"
  // "Ready in 3 s": whole seconds, rounded up.
  static LocalText Countdown(float seconds);

 private:
  int m_Shown = 0;  // 1 ready, -1 loading, -2 - n a countdown of n seconds; 0 nothing written yet
};

}  // namespace pim
