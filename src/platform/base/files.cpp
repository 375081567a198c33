// Reading with a size limit through one descriptor, writing through a temporary file and a rename.
#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pim {

ResourceText Files::Read(const std::string& path, std::size_t maxBytes) {
  ResourceText result;
  // Without O_NONBLOCK a FIFO would hold the open until someone writes to it, which may be never.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return result;  // missing
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = S_ISDIR(st.st_mode) ? ResourceStatus::Missing : ResourceStatus::Unreadable;
    return result;
  }
  result.size = static_cast<std::size_t>(st.st_size);
  if (result.size > maxBytes) {
    ::close(fd);
    result.status = ResourceStatus::TooLarge;
    return result;
  }
  result.text.resize(result.size);
  std::size_t done = 0;
  while (done < result.size) {
    ssize_t n = ::read(fd, result.text.data() + done, result.size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.text.resize(done);
  result.status = done == result.size ? ResourceStatus::Ok : ResourceStatus::Unreadable;
  return result;
}

bool Files::WriteAtomically(const std::string& path, std::string_view text, std::string& why) {
  // A device or a pipe can't be replaced by a rename, and must not be: /dev/full would become a file.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    why = "the target is not a regular file";
    return false;
  }
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  auto fail = [&](int err) {
    why = std::strerror(err);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // On the disk before the rename, so a crash leaves the old file or the whole new one.
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  return true;
}

}  // namespace pim
