// Packaged resources: text files under the resources folder installed beside the binary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pim {

class Resources {
 public:
  // The text of resources/<name>.json, or none when it is missing, unreadable or larger than maxBytes.
  // Names are relative ("level/0-3-12"); a name that could leave the folder is refused.
  static std::optional<std::string> LoadText(std::string_view name, std::size_t maxBytes = 16u << 20);

  // Where resources live: set by the command line or tests; by default the folder beside the binary.
  static void SetRoot(std::string root);
  static const std::string& Root();
  // Size in bytes of resources/<name>.json, or none when missing; lets callers refuse huge files cheaply.
  static std::optional<std::size_t> SizeOf(std::string_view name);
};

}  // namespace pim
