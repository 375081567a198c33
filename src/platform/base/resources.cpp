// Reads packaged text resources from the folder beside the binary.
#include "platform/base/resources.h"

#include <filesystem>

#include "platform/base/engine_context.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// Maps resource names to paths under a root folder and reads them through Files. The root is kept
// per engine context and filled in on first use, while the fetcher is one for the whole process.
// Read adds ".json" and goes through ReadFile, LoadText turns a failed status into a log line, and
// Fetch decides whether a file has to be brought in before it can be read.
struct ResourceRoot {
  std::string root;
};

std::string& RootStorage() { return EngineContext::Current().Get<ResourceRoot>().root; }

std::string DefaultRoot() {
  std::error_code ec;
  // This link is Linux's path to the running binary. Where it cannot be read, the fallback is
  // relative and so depends on the working directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "resources";
  return (exe.parent_path() / "resources").string();
}

// Relative, no backslashes or NULs, and no "." or ".." segment: a name never leaves the folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  while (!name.empty()) {
    std::size_t slash = name.find('/');
    // Whole segments are compared, so "a..b" passes while "level/../x" stops at its second part.
    // Without a slash, substr takes all that is left, which checks the last segment too.
    std::string_view part = name.substr(0, slash);
    if (part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return true;
}

}  // namespace

namespace {
Resources::Fetcher& TheFetcher() {
  static Resources::Fetcher fetcher;
  return fetcher;
}
}  // namespace

void Resources::SetFetcher(Fetcher fetcher) { TheFetcher() = std::move(fetcher); }

void Resources::Fetch(std::string_view name, Ready ready) {
  std::error_code ec;
  const Fetcher& fetcher = TheFetcher();
  // `ready` carries no result: it also runs for a refused name, and the read that follows reports
  // the refusal. An error from exists counts as "not there" and goes to the fetcher.
  if (!fetcher || !IsSafeName(name) || fs::exists(Root() + "/" + std::string(name), ec)) {
    ready();
    return;
  }
  fetcher(std::string(name), std::move(ready));
}

void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }

const std::string& Resources::Root() {
  std::string& root = RootStorage();
  // Empty means "not set", so SetRoot("") brings the default back at the next call.
  if (root.empty()) root = DefaultRoot();
  return root;
}

ResourceText Resources::Read(std::string_view name, std::size_t maxBytes) {
  // The bare name must be checked before the extension is added: ".." would become "...json",
  // which ReadFile's own check lets through.
  if (!IsSafeName(name)) return {ResourceStatus::RefusedName, {}, 0};
  return ReadFile(std::string(name) + ".json", maxBytes);
}

ResourceText Resources::ReadFile(std::string_view name, std::size_t maxBytes) {
  if (!IsSafeName(name)) return {ResourceStatus::RefusedName, {}, 0};
  return Files::Read(Root() + "/" + std::string(name), maxBytes);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::size_t maxBytes) {
  ResourceText r = Read(name, maxBytes);
  switch (r.status) {
    // r.text is a member, not a whole local, so without std::move it would be copied.
    case ResourceStatus::Ok: return std::move(r.text);
    case ResourceStatus::TooLarge:
      Log::Error("Resource too large: " + std::string(name) + " (" + std::to_string(r.size) + " bytes)");
      return std::nullopt;
    case ResourceStatus::RefusedName: Log::Error("Refused resource name: " + std::string(name)); return std::nullopt;
    case ResourceStatus::Unreadable: Log::Error("Resource unreadable: " + std::string(name)); return std::nullopt;
    // Missing is the one failure that is not logged, so a caller can probe for a resource that may
    // not exist.
    case ResourceStatus::Missing: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace pim
