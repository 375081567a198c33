// A thread for work that calls SDL: SDL keeps state for each thread (its error text) that it frees only
// on threads it started itself.
#pragma once

#include <functional>
#include <string>

struct SDL_Thread;

namespace pim {

class SdlWorker {
 public:
  explicit SdlWorker(std::string name) : m_Name(std::move(name)) {}
  // Waits for the work.
  ~SdlWorker() { Join(); }
  SdlWorker(const SdlWorker&) = delete;
  SdlWorker& operator=(const SdlWorker&) = delete;

  // Runs `work` on a new thread, after the previous work ended; at once on this thread in a build without
  // threads, or (logged) when no thread can be made.
  void Start(std::function<void()> work);
  void Join();
  bool Started() const { return m_Thread != nullptr; }

 private:
  static int Run(void* self);

  std::string m_Name;
  std::function<void()> m_Work;
  SDL_Thread* m_Thread = nullptr;
};

}  // namespace pim
