// What the play controller tells the rest of the game: sounds, analytics and the result screen.
#pragma once

#include "infra/subscription.h"

namespace pim {

class PlayListeners;

// Every effect does nothing here; the sound, analytics, HUD and screen-flow components override the
// ones they serve and subscribe to the play controller's PlayListeners. Tests record the calls to check
// their order. A listener's subscription is its own: it ends when the listener goes, and a copy of a
// listener starts unsubscribed.
class PlayEvents {
 public:
  PlayEvents() = default;
  PlayEvents(const PlayEvents&) {}
  PlayEvents& operator=(const PlayEvents&) { return *this; }
  virtual ~PlayEvents() = default;

  virtual void PlayButtonClick() {}
  virtual void PlayReleaseBlock() {}
  virtual void PlaySnapOnBoard() {}
  virtual void PlayBoardFulfilled() {}

  virtual void LogEventPlayLevel(int /*pack*/, int /*level*/) {}
  virtual void LogEventWinLevel(int /*pack*/, int /*level*/) {}

  virtual void ShowResult() {}

 private:
  friend class PlayListeners;
  Subscription m_PlaySubscription;
};

}  // namespace pim
