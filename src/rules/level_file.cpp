// Strict reading and one-line writing of level files, on top of the game's level record.
#include "rules/level_file.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "rules/tri_grid.h"

namespace pim {
namespace {

// Puts stricter rules of form around the game's level reader and moves text to and from disk.
// ParseLevel holds the JSON keys against this list, then passes the same text to LevelInfo for
// types and values.
constexpr const char* kKeys[] = {"m_Pack", "m_ID", "m_Width", "m_Height", "m_Board", "m_Index"};

}  // namespace

CellGrid TrimmedBoard(const LevelInfo& level) {
  TriGrid trimmed;
  trimmed.LoadCells(level.m_Width, level.m_Height, level.m_Board);
  // Sized from the trimmed grid, which can be smaller than the level's own width and height.
  CellGrid g(trimmed.m_Height, trimmed.m_Width);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) g.Set(r, c, trimmed.m_Map.at(r, c));
  return g;
}

bool ParseLevel(const std::string& text, LevelInfo& out, std::vector<std::string>& faults) {
  // The caller's list may already hold faults, so failure is judged by growth, not by emptiness.
  const size_t before = faults.size();
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    faults.push_back("not a JSON object");
    return false;
  }
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) faults.push_back("unknown key " + key);
  for (const char* key : kKeys)
    if (!j.contains(key)) faults.push_back(std::string("missing key ") + key);
  // Tested after both loops, so one pass names all unknown and missing keys.
  if (faults.size() != before) return false;
  std::optional<LevelInfo> level = LevelInfo::LoadFromJson(text, "", &faults);
  if (!level || !level->IsPlayable("", &faults)) return false;
  out = std::move(*level);
  return true;
}

std::string LevelToJson(const LevelInfo& level) { return level.ToJson() + "\n"; }

namespace {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace

bool ReadText(const std::string& path, std::string& text) {
  const File in(std::fopen(path.c_str(), "rb"));
  if (!in) return false;
  std::string read;
  char chunk[16384];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;) read.append(chunk, n);
  if (std::ferror(in.get())) return false;
  // Replaced only after a complete read; on failure the caller's text is unchanged.
  text = std::move(read);
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose flushes buffered bytes and can fail too. It stands first so that the file is closed
  // even after a short write.
  return std::fclose(out) == 0 && written;
}

}  // namespace pim
