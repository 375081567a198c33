// Reading with a size limit through one descriptor, writing through a temporary file and a rename.
#include "platform/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/base/log.h"

namespace pim {
namespace {

// Temporary files are hidden beside their target, named after it and the process writing them:
// ".NAME.tmp-PID-RANDOM". A kill leaves one behind; the next write of that target clears it, and so does
// the start of a game that owns the folder.
struct TemporaryName {
  std::string dir;
  std::string target;  // NAME

  static TemporaryName Of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    TemporaryName n;
    n.dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    n.target = slash == std::string::npos ? path : path.substr(slash + 1);
    return n;
  }

  std::string Fresh() const {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char random[24];
    std::snprintf(random, sizeof random, "%012llx",
                  static_cast<unsigned long long>((now ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull)) & 0xFFFFFFFFFFFFull));
    return (dir == "." ? "" : dir) + "." + target + ".tmp-" + std::to_string(::getpid()) + "-" + random;
  }
};

// A file name of that pattern: its target and its writer's process id. Nothing else matches, so a file of
// the player's own that merely looks alike ("notes.tmp-1", ".x.tmp-2-draft") is never taken for one.
struct ParsedTemporary {
  std::string_view target;
  long long pid = 0;
};

std::optional<ParsedTemporary> ParseTemporary(std::string_view file) {
  constexpr std::string_view kMark = ".tmp-";
  const std::size_t mark = file.rfind(kMark);
  if (file.size() < 2 || file[0] != '.' || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view rest = file.substr(mark + kMark.size());
  long long pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || end == rest.data() || pid <= 0 || end == rest.data() + rest.size() || *end != '-') return std::nullopt;
  const std::string_view random(end + 1, static_cast<std::size_t>(rest.data() + rest.size() - (end + 1)));
  if (random.empty() || random.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
  return ParsedTemporary{file.substr(1, mark - 1), pid};
}

// Only a temporary whose writer has ended is stale: one of a running process (this one included) may
// still be being written. Removes those of one target, or of any when target is empty; says how many went.
int RemoveEndedTemporaries(const std::string& dir, std::string_view target) {
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::optional<ParsedTemporary> t = ParseTemporary(entry->d_name);
    if (!t || (!target.empty() && t->target != target) || t->pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(t->pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}

}  // namespace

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
  const TemporaryName name = TemporaryName::Of(path);
  RemoveEndedTemporaries(name.dir, name.target);
  // A name of our own, made here: whatever else lies beside the target (a FIFO, a link) is never opened.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = name.Fresh();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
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

int Files::RemoveStaleTemporaries(const std::string& dir) {
  const int removed = RemoveEndedTemporaries(dir, {});
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
              " of unfinished writes from " + dir);
  return removed;
}

}  // namespace pim
