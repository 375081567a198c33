// Hands the play controller's events to every part of the game that listens, in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "puzzle/play_events.h"

namespace pim {

// The order in which listeners hear each event; listeners of one order hear it in the order they
// subscribed.
enum class PlayListenerOrder : std::uint8_t {
  Sound,      // first: a move is heard in the frame it happens, whatever the others do about it
  Analytics,  // before the HUD and the result, so an event is logged even when the result leaves the level
  Hud,
  Result,  // last: showing the result may release the level and load the next one
};

class PlayListeners final : public PlayEvents {
 public:
  static constexpr int kCapacity = 16;

  PlayListeners() = default;
  PlayListeners(const PlayListeners&) = delete;
  PlayListeners& operator=(const PlayListeners&) = delete;

  // The listener hears play until it goes, or Unsubscribe, or this list goes first. A listener of another
  // list leaves that one. False, and nothing changes, for a null listener, one already subscribed here, or
  // a full list.
  bool Subscribe(PlayEvents* listener, PlayListenerOrder order);
  void Unsubscribe(PlayEvents* listener);
  bool IsSubscribed(const PlayEvents* listener) const;
  int count() const { return m_Count; }

  void PlayButtonClick() override;
  void PlayReleaseBlock() override;
  void PlaySnapOnBoard() override;
  void PlayBoardFulfilled() override;
  void LogEventPlayLevel(int pack, int level) override;
  void LogEventWinLevel(int pack, int level) override;
  void ShowResult() override;

 private:
  struct Entry {
    PlayEvents* listener = nullptr;
    PlayListenerOrder order = PlayListenerOrder::Sound;
  };

  // A listener may subscribe or unsubscribe others (or itself) while it hears an event: the event
  // goes to those subscribed when it was raised and still subscribed when their turn comes.
  template <class Fn>
  void Raise(Fn&& fn) {
    const std::array<Entry, kCapacity> snapshot = m_Entries;
    const int n = m_Count;
    for (int k = 0; k < n; ++k)
      if (IsSubscribed(snapshot[static_cast<std::size_t>(k)].listener)) fn(*snapshot[static_cast<std::size_t>(k)].listener);
  }

  void Remove(PlayEvents* listener);

  std::array<Entry, kCapacity> m_Entries{};
  int m_Count = 0;
  // Lives as long as this list: a listener's subscription sees it go and leaves nothing then.
  std::shared_ptr<const int> m_Alive = std::make_shared<const int>(0);
};

}  // namespace pim
