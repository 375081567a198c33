// What the play controller tells the rest of the game: sounds, analytics and the result screen.
#pragma once

namespace pim {

// Every effect does nothing here; the sound, analytics, HUD and screen-flow components override the
// ones they serve and subscribe to the play controller's PlayListeners. Tests record the calls to check
// their order.
class PlayEvents {
 public:
  virtual ~PlayEvents() = default;

  virtual void PlayButtonClick() {}
  virtual void PlayReleaseBlock() {}
  virtual void PlaySnapOnBoard() {}
  virtual void PlayBoardFulfilled() {}

  virtual void LogEventPlayLevel(int /*pack*/, int /*level*/) {}
  virtual void LogEventWinLevel(int /*pack*/, int /*level*/) {}

  virtual void ShowResult() {}
};

}  // namespace pim
