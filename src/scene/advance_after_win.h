// Stands in for the result screen until the screen flow exists: a won level is followed by the next one.
#pragma once

#include "platform/core/component.h"
#include "puzzle/play_events.h"

namespace pim {

// When the play controller would show the result, it releases the level and loads the next, the same
// path the result screen's Next button takes, and asks the pacing gate for an interstitial.
class AdvanceAfterWin : public Component, public PlayEvents {
 public:
  void ShowResult() override;
  int advanced() const { return m_Advanced; }

 private:
  int m_Advanced = 0;
};

}  // namespace pim
