// One game per data folder: an exclusive lock on the folder, held for the whole run.
#pragma once

#include <string>

namespace pim {

class DataFolderLock {
 public:
  enum class State { Unlocked, Held, HeldElsewhere, Unavailable };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock on the folder itself without waiting: no file in it can be removed to break the lock.
  // HeldElsewhere: another process (or another lock object) has it. Unavailable: the folder can't be
  // opened or locked; why() says what went wrong. The kernel lets go of the lock when the process ends,
  // however it ends. A folder deleted and made again is another folder, with a lock of its own.
  State Acquire(const std::string& dir);
  void Release();
  // Whether the lock held is on the folder now at dir (false once that folder was deleted, even if one of
  // the same name was made since).
  bool Covers(const std::string& dir) const;

  State state() const { return m_State; }
  const std::string& why() const { return m_Why; }

 private:
  int m_Fd = -1;
  State m_State = State::Unlocked;
  std::string m_Why;
};

}  // namespace pim
