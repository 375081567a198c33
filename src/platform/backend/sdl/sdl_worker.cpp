// SDL_CreateThread around a std::function.
#include "platform/backend/sdl/sdl_worker.h"

#include <SDL.h>

#include "platform/base/log.h"
#include "platform/io/task_runner.h"

namespace pim {

// Runs one callable at a time: Start joins the previous thread before replacing m_Work, because
// that thread reads the member through `this`.
void SdlWorker::Start(std::function<void()> work) {
  Join();
  m_Work = std::move(work);
  if (PIM_HAS_THREADS) {
    m_Thread = SDL_CreateThread(&SdlWorker::Run, m_Name.c_str(), this);
    if (m_Thread) return;
    Log::Error("No thread for " + m_Name + " (" + SDL_GetError() + "); it runs now");
  }
  m_Work();
  m_Work = nullptr;
}

void SdlWorker::Join() {
  if (!m_Thread) return;
  SDL_WaitThread(m_Thread, nullptr);
  m_Thread = nullptr;
  // Cleared only after the wait, since Run calls it in place on the thread.
  m_Work = nullptr;
}

int SdlWorker::Run(void* self) {
  static_cast<SdlWorker*>(self)->m_Work();
  return 0;
}

}  // namespace pim
