// Parsing and looking up packed resources.
#include "platform/base/resource_pack.h"

#include <charconv>
#include <vector>

namespace pim {
namespace {

// Turns one buffer into an index from file name to byte range. Parse reads the list of names and
// sizes with a moving cursor, then assigns offsets in a second pass, because the contents begin
// only where the list ends. The pack is built locally, so a failure hands back none and a reason.
// Find returns views into the pack's own bytes, which must not outlive the pack or be kept across
// a move of it.
constexpr std::string_view kHeader = "pimlaro-pack 1\n";

// Reads a decimal number ending at the next `end` character from `at`; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& at, char end, std::size_t& out) {
  const std::size_t stop = text.find(end, at);
  if (stop == std::string_view::npos || stop == at) return false;
  const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + stop, out);
  // The digits must fill the whole field and fit the type, so "12x", "-3" and an overflowing
  // number all fail. `at` moves only on success.
  if (ec != std::errc() || ptr != text.data() + stop) return false;
  at = stop + 1;
  return true;
}

}  // namespace

std::optional<ResourcePack> ResourcePack::Parse(std::string bytes, std::string& why) {
  const std::string_view text = bytes;
  if (!text.starts_with(kHeader)) {
    why = "not a resource pack";
    return std::nullopt;
  }
  std::size_t at = kHeader.size(), count = 0;
  if (!ReadNumber(text, at, '\n', count)) {
    why = "no entry count";
    return std::nullopt;
  }
  ResourcePack pack;
  struct Listed {
    std::string name;
    std::size_t size;
  };
  std::vector<Listed> listed;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t space = text.find(' ', at);
    const std::size_t line = text.find('\n', at);
    // The search for a space can run on into a later line; space > line catches an entry that has
    // none of its own.
    if (space == std::string_view::npos || line == std::string_view::npos || space > line || space == at) {
      why = "entry " + std::to_string(i + 1) + " of " + std::to_string(count) + " is not a name and a size";
      return std::nullopt;
    }
    std::string name(text.substr(at, space - at));
    std::size_t size = 0, next = space + 1;
    // The name ends at the first space, so "my file 12" leaves "file 12" as the size and is
    // refused.
    if (!ReadNumber(text, next, '\n', size) || name.find('/') != std::string::npos) {
      why = "entry " + name + " has no usable size or name";
      return std::nullopt;
    }
    at = next;
    listed.push_back({std::move(name), size});
  }
  std::size_t offset = at;
  for (Listed& entry : listed) {
    // offset never exceeds text.size(), so this subtraction cannot wrap, whereas offset +
    // entry.size could. With 100 bytes and offset 90, a size of 20 is more than the 10 left.
    if (entry.size > text.size() - offset) {
      why = "entry " + entry.name + " runs past the end";
      return std::nullopt;
    }
    // The name may already have been moved from when emplace refuses it, so the message does not
    // quote it.
    if (!pack.m_Entries.emplace(std::move(entry.name), Entry{offset, entry.size}).second) {
      why = "a file name is listed twice";
      return std::nullopt;
    }
    offset += entry.size;
  }
  if (offset != text.size()) {
    why = std::to_string(text.size() - offset) + " bytes follow the last entry";
    return std::nullopt;
  }
  // `text` views `bytes`, so the move has to wait until the last check is done. Entries hold
  // offsets rather than pointers, so they stay right after it.
  pack.m_Bytes = std::move(bytes);
  return pack;
}

std::optional<std::string_view> ResourcePack::Find(std::string_view file) const {
  const auto it = m_Entries.find(file);
  if (it == m_Entries.end()) return std::nullopt;
  return std::string_view(m_Bytes).substr(it->second.offset, it->second.size);
}

}  // namespace pim
