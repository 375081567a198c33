// Sends the play controller's level starts and wins to analytics.
#pragma once

#include "puzzle/play_events.h"

namespace pim {

class PlayAnalytics : public PlayEvents {
 public:
  void LogEventPlayLevel(int pack, int level) override;
  void LogEventWinLevel(int pack, int level) override;
};

}  // namespace pim
