// One worker per file, woken for the newest text.
#include "platform/io/write_behind_file.h"

#include "platform/base/files.h"

namespace pim {

// Passes text from caller to worker through one slot, m_Waiting, guarded by the mutex together
// with m_Writing and m_Stop. Run empties the slot and writes outside the lock, so Write can refill
// it meanwhile. Run and callers blocked in Flush wait on the same condition variable, hence
// notify_all.
WriteBehindFile::WriteBehindFile(std::string path, Failed failed) : m_Path(std::move(path)), m_Failed(std::move(failed)) {}

void WriteBehindFile::WriteNow(const std::string& text) {
  std::string why;
  if (!Files::WriteAtomically(m_Path, text, why) && m_Failed) m_Failed(why);
}

#if PIM_HAS_THREADS

WriteBehindFile::~WriteBehindFile() {
  {
    std::lock_guard lock(m_Mutex);
    m_Stop = true;
  }
  m_Changed.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
}

void WriteBehindFile::Write(std::string text) {
  {
    std::lock_guard lock(m_Mutex);
    m_Waiting = std::move(text);
    if (!m_Worker.joinable()) m_Worker = std::thread([this] { Run(); });
  }
  m_Changed.notify_all();
}

void WriteBehindFile::Flush() {
  std::unique_lock lock(m_Mutex);
  m_Changed.wait(lock, [this] { return !m_Waiting && !m_Writing; });
}

void WriteBehindFile::Run() {
  std::unique_lock lock(m_Mutex);
  for (;;) {
    m_Changed.wait(lock, [this] { return m_Waiting || m_Stop; });
    if (!m_Waiting) return;  // stopped with nothing left to write
    const std::string text = std::move(*m_Waiting);
    m_Waiting.reset();
    // Set under the same lock that empties the slot; otherwise Flush could see both clear and
    // return while this text is still unwritten.
    m_Writing = true;
    lock.unlock();
    WriteNow(text);
    lock.lock();
    m_Writing = false;
    m_Changed.notify_all();
  }
}

#else

WriteBehindFile::~WriteBehindFile() = default;

void WriteBehindFile::Write(std::string text) { WriteNow(text); }

void WriteBehindFile::Flush() {}

#endif

}  // namespace pim
