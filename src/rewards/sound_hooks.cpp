// Forwarding to the sound manager.
#include "rewards/sound_hooks.h"

#include "sound/sound_manager.h"

namespace pim {

// Passes play events and music switches straight on to the sound manager, which is looked up
// afresh on each call, so no pointer is held here that could outlive it and the order of creation
// doesn't matter.
void SoundHooks::PlayButtonClick() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayButtonClick();
}
void SoundHooks::PlayReleaseBlock() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayReleaseBlock();
}
void SoundHooks::PlaySnapOnBoard() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySnapOnBoard();
}
void SoundHooks::PlayBoardFulfilled() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayBoardFulfilled();
}
void SoundHooks::OffMusic() {
  if (SoundManager* s = SoundManager::Instance()) s->OffMusic();
}
void SoundHooks::OnMusic() {
  if (SoundManager* s = SoundManager::Instance()) s->OnMusic();
}

}  // namespace pim
