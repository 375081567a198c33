// Packaged resources: text files under the resources folder installed beside the binary (the browser build
// ships its levels packed instead: rules/level_pack.h).
#pragma once

#include <functional>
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
  // One open, one size check, one read of resources/<name>.json; says why when there is no text, and logs
  // nothing itself.
  static ResourceText Read(std::string_view name, std::size_t maxBytes);
  // The same for a file named with its extension ("fonts/Comfortaa-Bold.ttf"); the bytes come back as text.
  static ResourceText ReadFile(std::string_view path, std::size_t maxBytes);

  // The text of resources/<name>.json, or none when it is missing, unreadable or larger than maxBytes.
  // Names are relative ("level/0-3-12"); a name that could leave the folder is refused.
  static std::optional<std::string> LoadText(std::string_view name, std::size_t maxBytes = 16u << 20);

  // Makes a packaged file readable, then calls `ready` on the main thread: at once where the file is there
  // (or the build fetches nothing); where the build ships it beside its data to be fetched when first needed
  // (the browser's faces for Japanese, Korean and Chinese), once it has come, or could not come (said in the log).
  using Ready = std::function<void()>;
  static void Fetch(std::string_view name, Ready ready);
  // How this build fetches a packaged file it lacks (the browser's backend sets one); the fetcher calls
  // `ready` as Fetch promises.
  using Fetcher = std::function<void(const std::string& name, Ready ready)>;
  static void SetFetcher(Fetcher fetcher);

  // Where resources live: set by the command line or tests; by default the folder beside the binary.
  static void SetRoot(std::string root);
  static const std::string& Root();
};

}  // namespace pim
