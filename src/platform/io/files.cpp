// Reading with a size limit through one descriptor, writing through a temporary file and a rename.
#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pim {

// Reads a whole regular file up to a size limit, and replaces a file by writing a neighbour and
// renaming it. Read takes type, size and content from one descriptor, so a path that is replaced
// meanwhile can't mix two files; the limit is checked before the buffer grows.
ResourceText Files::Read(const std::string& path, std::size_t maxBytes) {
  ResourceText result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.text.resize(done);
  // A file that shrank is caught here: 100 bytes by fstat but only 60 read gives Unreadable, with
  // those 60 left in text.
  result.status = done == result.size ? ResourceStatus::Ok : ResourceStatus::Unreadable;
  return result;
}

bool Files::WriteAtomically(const std::string& path, std::string_view text, std::string& why) {
  const std::string temp = path + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    why = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose flushes what is still buffered, so a full disk may show only here.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    why = "the file couldn't be written in full";
    std::remove(temp.c_str());
    return false;
  }
  // The temporary file lies in the same folder, so rename can put it in place in one step.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace pim
