// Sends the play controller's level starts and wins to analytics.
#pragma once

#include "platform/core/component.h"
#include "puzzle/play_events.h"

namespace pim {

// Subscribed to the play controller's listeners in the Analytics place by the scene layout.
class PlayAnalytics : public Component, public PlayEvents {
 public:
  void LogEventPlayLevel(int pack, int level) override;
  void LogEventWinLevel(int pack, int level) override;
};

}  // namespace pim
