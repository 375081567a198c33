// Reads packaged text resources from the folder beside the binary.
#include "platform/base/resources.h"

#include <filesystem>
#include <map>

#include "platform/base/engine_context.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/resource_pack.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

struct ResourceRoot {
  std::string root;
};

std::string& RootStorage() { return EngineContext::Current().Get<ResourceRoot>().root; }

// Packs read so far, by path; none where a pack is missing or damaged (said once).
struct ResourcePacks {
  std::map<std::string, std::optional<ResourcePack>, std::less<>> byPath;
};
constexpr std::size_t kMaxPackBytes = 64u << 20;

const ResourcePack* PackAt(const std::string& path) {
  auto& packs = EngineContext::Current().Get<ResourcePacks>().byPath;
  auto it = packs.find(path);
  if (it != packs.end()) return it->second ? &*it->second : nullptr;
  std::optional<ResourcePack> pack;
  ResourceText file = Files::Read(path, kMaxPackBytes);
  if (file.status == ResourceStatus::Ok) {
    std::string why;
    pack = ResourcePack::Parse(std::move(file.text), why);
    if (!pack) Log::Error("Resource pack damaged: " + path + " (" + why + ")");
  } else if (file.status != ResourceStatus::Missing) {
    Log::Error("Resource pack unreadable: " + path);
  }
  return (packs[path] = std::move(pack)) ? &*packs[path] : nullptr;
}

// A file that is not on disk, from the pack of its folder.
ResourceText ReadPacked(std::string_view name, std::size_t maxBytes) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {ResourceStatus::Missing, {}, 0};
  const ResourcePack* pack = PackAt(Resources::Root() + "/" + std::string(name.substr(0, slash)) + ".pack");
  const std::optional<std::string_view> bytes = pack ? pack->Find(name.substr(slash + 1)) : std::nullopt;
  if (!bytes) return {ResourceStatus::Missing, {}, 0};
  if (bytes->size() > maxBytes) return {ResourceStatus::TooLarge, {}, bytes->size()};
  return {ResourceStatus::Ok, std::string(*bytes), bytes->size()};
}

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

const std::string& Resources::Root() {
  std::string& root = RootStorage();
  if (root.empty()) root = DefaultRoot();
  return root;
}

ResourceText Resources::Read(std::string_view name, std::size_t maxBytes) {
  if (!IsSafeName(name)) return {ResourceStatus::RefusedName, {}, 0};
  return ReadFile(std::string(name) + ".json", maxBytes);
}

ResourceText Resources::ReadFile(std::string_view name, std::size_t maxBytes) {
  if (!IsSafeName(name)) return {ResourceStatus::RefusedName, {}, 0};
  ResourceText file = Files::Read(Root() + "/" + std::string(name), maxBytes);
  return file.status == ResourceStatus::Missing ? ReadPacked(name, maxBytes) : file;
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
    case ResourceStatus::Missing: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace pim
