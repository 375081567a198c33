// Many small resources in one file: a folder's files packed as "<folder>.pack" beside where the folder
// would be, for builds that ship them so (the browser build's levels, one download instead of hundreds).
// Resources reads a pack only when the file itself is not there, so a folder on disk always wins.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pim {

// The form, as web/pack_resources.mjs writes it:
//   "pimlaro-pack 1\n", the entry count "\n", then per entry "<file name> <bytes>\n", then every entry's
//   bytes one after another in the same order, and nothing after them.
class ResourcePack {
 public:
  // None, with the reason in `why`, unless `bytes` is one whole pack.
  static std::optional<ResourcePack> Parse(std::string bytes, std::string& why);

  // The bytes of the entry of that file name, or none.
  std::optional<std::string_view> Find(std::string_view file) const;
  std::size_t Count() const { return m_Entries.size(); }

 private:
  struct Entry {
    std::size_t offset, size;
  };
  std::string m_Bytes;
  std::map<std::string, Entry, std::less<>> m_Entries;
};

}  // namespace pim
