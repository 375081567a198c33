// Level events to the analytics facade.
#include "services/play_analytics.h"

#include "services/analytics_manager.h"

namespace pim {

void PlayAnalytics::LogEventPlayLevel(int pack, int level) { AnalyticsManager::LogEventPlayLevel(pack, level); }

void PlayAnalytics::LogEventWinLevel(int pack, int level) { AnalyticsManager::LogEventWinLevel(pack, level); }

}  // namespace pim
