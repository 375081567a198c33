// Reads packaged text resources from the folder beside the binary.
#include "platform/io/resources.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/io/log.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// The static is built on the first call, so SetRoot works however early it runs. An empty string
// here means no root is settled yet.
std::string& RootStorage() {
  static std::string root;
  return root;
}

// The link gives the binary's full path, so the working directory doesn't matter: /opt/game/pim
// yields /opt/game/resources. When the link can't be read, the relative fallback does depend on
// it.
std::string DefaultRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "resources";
  return (exe.parent_path() / "resources").string();
}

// Relative, no backslashes or NULs, and no "." or ".." segment: a name never leaves the folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  // Whole segments are compared: "a/../b" is refused at its second one, while "a..b" passes.
  while (!name.empty()) {
    std::size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    if (part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return true;
}

}  // namespace

void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }

// Works out the default on first use and keeps it. The reference is to the stored string itself,
// so a later SetRoot changes what its holder sees.
const std::string& Resources::Root() {
  std::string& root = RootStorage();
  if (root.empty()) root = DefaultRoot();
  return root;
}

ResourceText Resources::Read(std::string_view name, std::size_t maxBytes) {
  if (!IsSafeName(name)) {
    ResourceText refused;
    refused.status = ResourceStatus::RefusedName;
    return refused;
  }
  return ReadFile(Root() + "/" + std::string(name) + ".json", maxBytes);
}

ResourceText Resources::ReadFile(const std::string& path, std::size_t maxBytes) {
  ResourceText result;
  // Without O_NONBLOCK a FIFO would hold the open until someone writes to it, which may be never.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return result;  // missing
  struct stat st {};
  // Checks the open descriptor, not the path, so the file measured is the file read. After a
  // failed fstat the zeroed mode is no directory, which gives Unreadable.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = S_ISDIR(st.st_mode) ? ResourceStatus::Missing : ResourceStatus::Unreadable;
    return result;
  }
  result.size = static_cast<std::size_t>(st.st_size);
  // A file of exactly maxBytes is still read.
  if (result.size > maxBytes) {
    ::close(fd);
    result.status = ResourceStatus::TooLarge;
    return result;
  }
  result.text.resize(result.size);
  std::size_t done = 0;
  // One read may return less than asked, so each continues at done. If a 10-byte file shrinks to 6
  // meanwhile, the next read returns 0 and the result is 6 bytes marked Unreadable.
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

std::optional<std::string> Resources::LoadText(std::string_view name, std::size_t maxBytes) {
  ResourceText r = Read(name, maxBytes);
  switch (r.status) {
    case ResourceStatus::Ok: return std::move(r.text);
    case ResourceStatus::TooLarge:
      Log::Error("Resource too large: " + std::string(name) + " (" + std::to_string(r.size) + " bytes)");
      return std::nullopt;
    case ResourceStatus::RefusedName: Log::Error("Refused resource name: " + std::string(name)); return std::nullopt;
    case ResourceStatus::Unreadable: Log::Error("Resource unreadable: " + std::string(name)); return std::nullopt;
    // A missing resource is the one failure that logs nothing.
    case ResourceStatus::Missing: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace pim
