// Choosing and writing a watch button's words.
#include "rewards/watch_caption.h"

#include <algorithm>
#include <cmath>

#include "platform/flow/frame_demand.h"
#include "platform/ui/label.h"

namespace pim {

LocalText WatchCaption::Countdown(float seconds) {
  return Tr("watch.ready_in", {TextArg::Number("seconds", std::max(1, static_cast<int>(std::ceil(seconds))))});
}

void WatchCaption::Show(bool videoReady, float secondsToPoll) {
  // A countdown changes its words each whole second: the next change is due then.
  if (secondsToPoll > 0) FrameDemand::In(secondsToPoll - (std::ceil(secondsToPoll) - 1));
  const int shown = secondsToPoll > 0 ? -2 - std::max(1, static_cast<int>(std::ceil(secondsToPoll))) : videoReady ? 1 : -1;
  if (shown == m_Shown || !label) return;
  m_Shown = shown;
  if (shown == 1) {
    label->SetText(ready);
    return;
  }
  LocalText own = shown == -1 ? Tr(kLoading) : Countdown(secondsToPoll);
  if (!leadKey.empty()) {
    own.args.push_back(TextArg::Key("text", std::move(own.key)));
    own.key = leadKey;
  }
  label->SetText(std::move(own));
}

void WatchCaption::ShowPaid() {
  if (m_Shown == 2 || !label) return;
  m_Shown = 2;
  label->SetText(paid);
}

}  // namespace pim
