// Moving on after a win.
#include "scene/advance_after_win.h"

#include "puzzle/game_manager.h"
#include "services/orvik_lib.h"

namespace pim {

void AdvanceAfterWin::ShowResult() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  ++m_Advanced;
  game->ReleaseLevel();
  game->LoadNextLevel();
  // There is no daily gift popup yet, so a waiting gift stays waiting.
  if (OrvikLib* lib = OrvikLib::Instance()) lib->ShowInterstitialAfterWin(m_Advanced, {});
}

}  // namespace pim
