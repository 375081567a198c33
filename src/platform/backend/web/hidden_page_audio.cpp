// The page's visibility drives the audio context: the loop draws nothing while hidden, and the music stops too.
#include "platform/backend/web/hidden_page_audio.h"

#include <emscripten.h>

namespace pim {
namespace {

// The context is made when the game opens audio (browser_audio.cpp), so it is looked up at each change. A context
// still waiting for the first touch is left to the touch; one that we suspended is ours to resume.
EM_JS(void, pim_install_hidden_page_audio, (), {
  var suspendedByUs = false;
  function follow() {
    var audio = Module["pimlaroAudio"] && Module["pimlaroAudio"].context;
    if (!audio) return;
    if (document.visibilityState === "hidden") {
      if (audio.state === "running") {
        suspendedByUs = true;
        audio.suspend();
      }
    } else if (suspendedByUs) {
      suspendedByUs = false;
      audio.resume();
    }
  }
  document.addEventListener("visibilitychange", follow);
  // A page restored from the browser's back-forward cache shows again without a visibility change.
  window.addEventListener("pageshow", follow);
});

}  // namespace

void SuspendAudioWhileHidden() { pim_install_hidden_page_audio(); }

}  // namespace pim
