// Subscribing in order and raising each event on every listener.
#include "puzzle/play_listeners.h"

#include "platform/base/log.h"

namespace pim {

// Keeps the listeners in a fixed array sorted by order and forwards each play event to them
// through Raise. Subscribing also hands the listener a Subscription whose end calls Remove, so an
// explicit Unsubscribe and a listener's own destruction leave the array by the same path. Entries
// stay packed from slot 0 to m_Count.
bool PlayListeners::Subscribe(PlayEvents* listener, PlayListenerOrder order) {
  if (!listener || listener == this || IsSubscribed(listener)) return false;
  if (m_Count == kCapacity) {
    Log::Error("Too many listeners of play; one was not subscribed");
    return false;
  }
  // Walks back from the end, moving later orders up one slot. The strict comparison puts a
  // newcomer behind its equals: with Sound, Hud, Hud present, an Analytics listener stops at k = 1
  // and both Huds move up.
  int k = m_Count;
  while (k > 0 && m_Entries[static_cast<std::size_t>(k - 1)].order > order) {
    m_Entries[static_cast<std::size_t>(k)] = m_Entries[static_cast<std::size_t>(k - 1)];
    --k;
  }
  m_Entries[static_cast<std::size_t>(k)] = {listener, order};
  ++m_Count;
  listener->m_PlaySubscription = Subscription(m_Alive, [this, listener] { Remove(listener); });
  return true;
}

void PlayListeners::Unsubscribe(PlayEvents* listener) {
  if (IsSubscribed(listener)) listener->m_PlaySubscription.Reset();
}

void PlayListeners::Remove(PlayEvents* listener) {
  int out = 0;
  for (int k = 0; k < m_Count; ++k)
    if (m_Entries[static_cast<std::size_t>(k)].listener != listener)
      m_Entries[static_cast<std::size_t>(out++)] = m_Entries[static_cast<std::size_t>(k)];
  // Blanks the vacated tail so no pointer to a departed listener lingers past m_Count.
  for (int k = out; k < m_Count; ++k) m_Entries[static_cast<std::size_t>(k)] = {};
  m_Count = out;
}

bool PlayListeners::IsSubscribed(const PlayEvents* listener) const {
  if (!listener) return false;
  for (int k = 0; k < m_Count; ++k)
    if (m_Entries[static_cast<std::size_t>(k)].listener == listener) return true;
  return false;
}

void PlayListeners::PlayButtonClick() {
  Raise([](PlayEvents& l) { l.PlayButtonClick(); });
}
void PlayListeners::PlayReleaseBlock() {
  Raise([](PlayEvents& l) { l.PlayReleaseBlock(); });
}
void PlayListeners::PlaySnapOnBoard() {
  Raise([](PlayEvents& l) { l.PlaySnapOnBoard(); });
}
void PlayListeners::PlayBoardFulfilled() {
  Raise([](PlayEvents& l) { l.PlayBoardFulfilled(); });
}
void PlayListeners::LogEventPlayLevel(int pack, int level) {
  Raise([=](PlayEvents& l) { l.LogEventPlayLevel(pack, level); });
}
void PlayListeners::LogEventWinLevel(int pack, int level) {
  Raise([=](PlayEvents& l) { l.LogEventWinLevel(pack, level); });
}
void PlayListeners::ShowResult() {
  Raise([](PlayEvents& l) { l.ShowResult(); });
}

}  // namespace pim
