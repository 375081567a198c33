// A file kept up to date off the main thread: each Write hands over the whole new text and a worker writes
// it atomically, synced; texts handed over while one is being written replace each other, so a burst of
// changes costs one write. A build without threads writes at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/io/task_runner.h"

#if PIM_HAS_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace pim {

class WriteBehindFile {
 public:
  // Called with the reason when a write fails, on the thread that wrote.
  using Failed = std::function<void(const std::string& why)>;

  WriteBehindFile(std::string path, Failed failed);
  // Writes what is still waiting first.
  ~WriteBehindFile();
  WriteBehindFile(const WriteBehindFile&) = delete;
  WriteBehindFile& operator=(const WriteBehindFile&) = delete;

  void Write(std::string text);
  // Returns once every text handed over so far has been written, or has failed.
  void Flush();

 private:
  void WriteNow(const std::string& text);

  std::string m_Path;
  Failed m_Failed;
#if PIM_HAS_THREADS
  void Run();

  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::optional<std::string> m_Waiting;
  bool m_Writing = false;
  bool m_Stop = false;
  std::thread m_Worker;  // started by the first write
#endif
};

}  // namespace pim
