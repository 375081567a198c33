// Moving on after a win.
#include "scene/advance_after_win.h"

#include "puzzle/game_manager.h"

namespace pim {

void AdvanceAfterWin::ShowResult() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  ++m_Advanced;
  game->ReleaseLevel();
  game->LoadNextLevel();
}

}  // namespace pim
