// Reads and writes level records as JSON, refusing damaged files instead of crashing on them.
#include "rules/level_info.h"

#include <bitset>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/engine_context.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "rules/level_pack.h"

namespace pim {
namespace {

using nlohmann::json;

// Brings level records in from JSON text, files, resources or the packed set, and writes them back
// as JSON. LoadFromJson checks types through Reader, IsPlayable checks values, and Checked applies
// the second test on the loading paths. GetLevelInfo tries the edited folder, then the resource,
// then the pack, while Load reads one given path. The edited folder and the pack are held by the
// current EngineContext, so calls under the same context share them.
std::string Named(std::string_view sourceName) {
  return sourceName.empty() ? std::string("(text)") : std::string(sourceName);
}

// Every refusal is logged; a caller that reports faults itself (the level tool) also gets the reason.
bool Refuse(std::string_view sourceName, const std::string& why, std::vector<std::string>* faults) {
  Log::Error("Level " + Named(sourceName) + ": " + why);
  if (faults) faults->push_back(why);
  return false;
}

// Unsigned is tested first because is_number_integer is true for unsigned values as well, and a
// huge one read as signed would wrap. 2147483648 is refused, as are 3.0 and true. On failure out
// keeps its value.
bool ToInt(const json& value, int& out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

// Borrows the document and the name, so it must not outlive either. Its methods return false only
// after Refuse has reported the reason.
struct Reader {
  const json& doc;
  std::string_view sourceName;
  std::vector<std::string>* faults;

  bool Int(const char* key, int& field) const {
    auto it = doc.find(key);
    // An absent key counts as success and leaves the default; otherwise ToInt writes the field
    // within this test.
    if (it == doc.end() || ToInt(*it, field)) return true;
    return Refuse(sourceName, std::string(key) + " is not an integer", faults);
  }

  bool List(const char* key, std::vector<int>& field) const {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_array()) return Refuse(sourceName, std::string(key) + " is not a list", faults);
    // Replaces the default instead of adding to it. A bad entry further on leaves the list half
    // filled, which is harmless as LoadFromJson then drops the whole record.
    field.clear();
    field.reserve(it->size());
    for (const json& entry : *it) {
      int v = 0;
      if (!ToInt(entry, v)) return Refuse(sourceName, std::string(key) + " holds a value that is not an integer", faults);
      field.push_back(v);
    }
    return true;
  }
};

// An empty record passes straight through without a second message.
std::optional<LevelInfo> Checked(std::optional<LevelInfo> info, std::string_view sourceName,
                                 std::vector<std::string>* faults = nullptr) {
  if (info && !info->IsPlayable(sourceName, faults)) return std::nullopt;
  return info;
}

// The record in a file already read, or none with the reason logged (and added to faults).
std::optional<LevelInfo> FromFile(const ResourceText& file, const std::string& path, std::vector<std::string>* faults) {
  // The log line names the file, while the caller's list gets the bare reason.
  auto refuse = [&](const std::string& line, const std::string& why) {
    Log::Error(line);
    if (faults) faults->push_back(why);
    return std::nullopt;
  };
  switch (file.status) {
    case ResourceStatus::Ok: break;
    case ResourceStatus::Missing: return refuse("Level file missing: " + path, "no such file");
    case ResourceStatus::TooLarge:
      return refuse("Level " + path + ": file of " + std::to_string(file.size) + " bytes is too large",
                    "file of " + std::to_string(file.size) + " bytes is too large");
    case ResourceStatus::Unreadable:
    case ResourceStatus::RefusedName:
      return refuse("Level " + path + ": file is unreadable (not a regular file?)", "file is unreadable");
  }
  return Checked(LevelInfo::LoadFromJson(file.text, path, faults), path, faults);
}

// An empty dir means that no folder is set.
struct EditedLevels {
  std::string dir;
};

// Read once, when the first level is not there as a file (the browser build ships the levels packed).
struct PackedLevels {
  bool read = false;
  std::optional<LevelPack> pack;
};
constexpr const char* kPackedLevels = "levels.bin";
// 16 x 1,048,576 = 16,777,216 bytes.
constexpr std::size_t kMaxPackBytes = 16u << 20;

// The pointer leads into the context's PackedLevels, so callers use it without owning it.
const LevelPack* Packed() {
  PackedLevels& packed = EngineContext::Current().Get<PackedLevels>();
  if (packed.read) return packed.pack ? &*packed.pack : nullptr;
  // Set before the read, so a missing or damaged pack is tried once and not again for each level
  // asked for.
  packed.read = true;
  ResourceText file = Resources::ReadFile(kPackedLevels, kMaxPackBytes);
  if (file.status == ResourceStatus::Ok) {
    std::string why;
    packed.pack = LevelPack::Parse(std::move(file.text), why);
    if (!packed.pack) Log::Error("Level pack damaged: " + std::string(kPackedLevels) + " (" + why + ")");
  } else if (file.status != ResourceStatus::Missing) {
    Log::Error("Level pack unreadable: " + std::string(kPackedLevels));
  }
  return packed.pack ? &*packed.pack : nullptr;
}

std::string& EditedFolder() { return EngineContext::Current().Get<EditedLevels>().dir; }

}  // namespace

// The record returned has the right types but unchecked values; IsPlayable must still be asked
// before it is played.
std::optional<LevelInfo> LevelInfo::LoadFromJson(std::string_view text, std::string_view sourceName,
                                                  std::vector<std::string>* faults) {
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    Refuse(sourceName, "not valid JSON", faults);
    return std::nullopt;
  }
  if (!doc.is_object()) {
    Refuse(sourceName, "not a JSON object", faults);
    return std::nullopt;
  }
  LevelInfo info;
  const Reader read{doc, sourceName, faults};
  // The chain stops at the first bad field, so at most one reason is reported.
  bool ok = read.Int("m_Pack", info.m_Pack) && read.Int("m_ID", info.m_ID) && read.Int("m_Width", info.m_Width) &&
            read.Int("m_Height", info.m_Height) && read.List("m_Board", info.m_Board) &&
            read.List("m_Index", info.m_Index);
  if (!ok) return std::nullopt;
  return info;
}

std::string LevelInfo::ToJson() const {
  // The ordered form keeps the keys as inserted here, where plain json would sort them by name.
  nlohmann::ordered_json doc;
  doc["m_Pack"] = m_Pack;
  doc["m_ID"] = m_ID;
  doc["m_Width"] = m_Width;
  doc["m_Height"] = m_Height;
  doc["m_Board"] = m_Board;
  doc["m_Index"] = m_Index;
  return doc.dump();
}

bool LevelInfo::IsPlayable(std::string_view sourceName, std::vector<std::string>* faults) const {
  auto refuse = [&](const std::string& why) { return Refuse(sourceName, why, faults); };
  if (m_Width < 1 || m_Width > kMaxSide) return refuse("width " + std::to_string(m_Width) + " is out of range");
  if (m_Height < 1 || m_Height > kMaxSide)
    return refuse("height " + std::to_string(m_Height) + " is out of range");
  // Both sides are at most 64 by now, so this is 4096 at most. Cells beyond it are allowed and
  // ignored.
  std::size_t needed = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height);
  if (m_Board.size() < needed)
    return refuse("board has " + std::to_string(m_Board.size()) + " cells, needs " + std::to_string(needed));
  // Colour numbers index the artwork and the storage order: bounded here, nothing downstream overflows.
  std::bitset<kMaxColor + 1> onBoard, listed;
  for (std::size_t i = 0; i < needed; ++i) {
    const int v = m_Board[i];
    if (v >= -1 && v <= kMaxColor) {
      if (v >= 1) onBoard.set(static_cast<std::size_t>(v));
      continue;
    }
    // With a width of 20, cell 45 is reported at row 2, column 5, both counted from 0.
    const std::string at = " at row " + std::to_string(i / static_cast<std::size_t>(m_Width)) + ", column " +
                           std::to_string(i % static_cast<std::size_t>(m_Width));
    if (v < -1) return refuse("cell value " + std::to_string(v) + at + " is below -1");
    return refuse("colour number " + std::to_string(v) + at + " is outside 1.." + std::to_string(kMaxColor));
  }
  if (onBoard.none()) return refuse("board has no piece");
  for (int e : m_Index) {
    // Must come before the set below, since bitset::set throws for a position out of range.
    if (e < 0 || e >= kMaxColor)
      return refuse("m_Index entry " + std::to_string(e) + " is outside 0.." + std::to_string(kMaxColor - 1));
    // Entry 0 sets bit 1, which lines the list up with the colour numbers in onBoard. Repeats and
    // colours not on the board pass.
    listed.set(static_cast<std::size_t>(e) + 1);
  }
  for (int k = 1; k <= kMaxColor; ++k) {
    if (onBoard.test(static_cast<std::size_t>(k)) && !listed.test(static_cast<std::size_t>(k)))
      return refuse("colour " + std::to_string(k) + " is missing from m_Index");
  }
  return true;
}

std::string LevelInfo::ResourceName(int group, int pack, int level) {
  return "level/" + std::to_string(group) + "-" + std::to_string(pack) + "-" + std::to_string(level);
}

void LevelInfo::SetEditedFolder(std::string dir) { EditedFolder() = std::move(dir); }

std::optional<LevelInfo> LevelInfo::GetLevelInfo(int group, int pack, int level) {
  if (const std::string& dir = EditedFolder(); !dir.empty()) {
    const std::string edited =
        dir + "/" + std::to_string(group) + "-" + std::to_string(pack) + "-" + std::to_string(level) + ".json";
    ResourceText file = Files::Read(edited, kMaxFileBytes);
    // Only a missing edited file falls through to the packaged level. A damaged or oversized one
    // yields none, so the packaged level never quietly stands in for it.
    if (file.status != ResourceStatus::Missing) return FromFile(file, edited, nullptr);
  }
  std::string name = ResourceName(group, pack, level);
  ResourceText file = Resources::Read(name, kMaxFileBytes);
  switch (file.status) {
    case ResourceStatus::Ok: break;
    case ResourceStatus::Missing:
      // The pack is asked only when the resource is missing, not when it is damaged. Its record
      // goes through the same IsPlayable test as one read from JSON.
      if (const LevelPack* packed = Packed()) {
        if (std::optional<LevelInfo> info = packed->Find({group, pack, level})) return Checked(std::move(info), name);
      }
      Log::Error("Level resource missing: " + name);
      return std::nullopt;
    case ResourceStatus::TooLarge:
      Log::Error("Level " + name + ": file of " + std::to_string(file.size) + " bytes is too large");
      return std::nullopt;
    case ResourceStatus::Unreadable:
    case ResourceStatus::RefusedName: Log::Error("Level resource unreadable: " + name); return std::nullopt;
  }
  return Checked(LoadFromJson(file.text, name), name);
}

std::optional<LevelInfo> LevelInfo::Load(const std::string& path, std::vector<std::string>* faults) {
  return FromFile(Files::Read(path, kMaxFileBytes), path, faults);
}

// The record is written as it stands, without asking IsPlayable; Load makes that test when the
// file is read back.
bool LevelInfo::SaveToJson(const std::string& path) const {
  // Written beside the target and renamed over it, so a failed write never leaves half a level.
  std::string why;
  // One line, as the level tool writes the packaged files.
  if (Files::WriteAtomically(path, ToJson() + "\n", why)) return true;
  Log::Error("Cannot write level file: " + path + " (" + why + ")");
  return false;
}

}  // namespace pim
