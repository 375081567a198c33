// The words of a watch-for-coins button: what it pays while it can be used, and why it rests when it cannot.
#pragma once

#include "platform/text/local_text.h"

namespace pim {

class Label;

class WatchCaption {
 public:
  // The keys of its resting words: "Loading…", and "Collected" once a button that pays once has.
  static constexpr const char* kLoading = "watch.loading";
  static constexpr const char* kPaid = "watch.collected";

  Label* label = nullptr;
  LocalText ready;  // what the button pays, such as "+25 coins"
  LocalText paid = Tr(kPaid);  // a button that pays once, once it has
  // The key that sets the words it makes itself ("Loading…", a countdown), given as its {text}, clear of an
  // icon on the button's left, as the layout's ready and paid are; empty: they stand alone.
  std::string leadKey;

  // secondsToPoll above 0: it rests after a tap until readiness is asked again, that long from now; else
  // without a video it waits for one to load. The label is written only when its words change.
  void Show(bool videoReady, float secondsToPoll);
  // A button that pays once (the result's) has paid: it stays off and says so.
  void ShowPaid();

  // "Ready in 3 s": whole seconds, rounded up.
  static LocalText Countdown(float seconds);

 private:
  int m_Shown = 0;  // 1 ready, 2 paid, -1 loading, -2 - n a countdown of n seconds; 0 nothing written yet
};

}  // namespace pim
