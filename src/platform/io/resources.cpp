// Reads packaged text resources from the folder beside the binary.
#include "platform/io/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/log.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

std::string& RootStorage() {
  static std::string root;
  return root;
}

std::string DefaultRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "resources";
  return (exe.parent_path() / "resources").string();
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  for (const auto& part : fs::path(std::string(name))) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

std::optional<fs::path> PathOf(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Error("Refused resource name: " + std::string(name));
    return std::nullopt;
  }
  return fs::path(Resources::Root()) / (std::string(name) + ".json");
}

}  // namespace

void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }

const std::string& Resources::Root() {
  std::string& root = RootStorage();
  if (root.empty()) root = DefaultRoot();
  return root;
}

std::optional<std::size_t> Resources::SizeOf(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  auto size = fs::file_size(*path, ec);
  if (ec) return std::nullopt;
  return static_cast<std::size_t>(size);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::size_t maxBytes) {
  auto size = SizeOf(name);
  if (!size) return std::nullopt;
  if (*size > maxBytes) {
    Log::Error("Resource too large: " + std::string(name) + " (" + std::to_string(*size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(*PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace pim
