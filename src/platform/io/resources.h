// Packaged resources: text files under the resources folder installed beside the binary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pim {

enum class ResourceStatus { Ok, Missing, TooLarge, Unreadable, RefusedName };

struct ResourceText {
  ResourceStatus status = ResourceStatus::Missing;
  std::string text;
  std::size_t size = 0;  // bytes on disk, also when refused as too large
};

class Resources {
 public:
  // One open, one size check, one read; says why when there is no text, and logs nothing itself.
  static ResourceText Read(std::string_view name, std::size_t maxBytes);
  // The same for a file anywhere: only a regular file is read; a FIFO, device or socket is unreadable.
  static ResourceText ReadFile(const std::string& path, std::size_t maxBytes);

  // The text of resources/<name>.json, or none when it is missing, unreadable or larger than maxBytes.
  // Names are relative ("level/0-3-12"); a name that could leave the folder is refused.
  static std::optional<std::string> LoadText(std::string_view name, std::size_t maxBytes = 16u << 20);

  // Where resources live: set by the command line or tests; by default the folder beside the binary.
  static void SetRoot(std::string root);
  static const std::string& Root();
};

}  // namespace pim
