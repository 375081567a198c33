// The sound of a page the player cannot see: the browser's audio context sleeps while the page is hidden.
#pragma once

namespace pim {

// Installed once: the audio context is suspended when the page is hidden (another tab, the phone's home
// screen, a locked screen) and resumed when it shows again, if it was playing before.
void SuspendAudioWhileHidden();

}  // namespace pim
