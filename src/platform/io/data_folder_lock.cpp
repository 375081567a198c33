// The data folder lock: flock on the folder itself, which the kernel drops with the process.
#include "platform/io/data_folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace pim {

// Takes and drops an exclusive flock on a folder through a descriptor opened on the folder itself.
// Acquire sets the descriptor, the state and the reason together, Release resets the first two,
// and Covers compares the open descriptor with what the path names now. The state is Held only
// while the descriptor is open.
DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_Fd(std::exchange(other.m_Fd, -1)),
      m_State(std::exchange(other.m_State, State::Unlocked)),
      m_Why(std::move(other.m_Why)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    m_Fd = std::exchange(other.m_Fd, -1);
    m_State = std::exchange(other.m_State, State::Unlocked);
    m_Why = std::move(other.m_Why);
  }
  return *this;
}

DataFolderLock::State DataFolderLock::Acquire(const std::string& dir) {
  // An earlier lock goes first: flock belongs to the open file description, so a second open of
  // the same folder would conflict with our own lock.
  Release();
  m_Fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_Fd < 0) {
    m_Why = "cannot open the folder " + dir + ": " + std::strerror(errno);
    return m_State = State::Unavailable;
  }
  int rc;
  do {
    rc = ::flock(m_Fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    m_Why.clear();
    return m_State = State::Held;
  }
  // close may change errno, so the error from flock is kept first.
  const int err = errno;
  ::close(m_Fd);
  m_Fd = -1;
  if (err == EWOULDBLOCK) {
    m_Why = dir + " is locked by another game";
    return m_State = State::HeldElsewhere;
  }
  m_Why = "cannot lock the folder " + dir + ": " + std::strerror(err);
  return m_State = State::Unavailable;
}

void DataFolderLock::Release() {
  if (m_Fd >= 0) ::close(m_Fd);
  m_Fd = -1;
  m_State = State::Unlocked;
}

bool DataFolderLock::Covers(const std::string& dir) const {
  struct stat held {}, now {};
  return m_State == State::Held && ::fstat(m_Fd, &held) == 0 && ::stat(dir.c_str(), &now) == 0 &&
         held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

}  // namespace pim
