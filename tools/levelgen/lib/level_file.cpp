// Level file form: one JSON object with the six keys m_Pack, m_ID, m_Width, m_Height, m_Board, m_Index.
#include "level_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pim::levelgen {

namespace {

// Turns level JSON into a LevelFile and back, and moves the text to and from disk. ParseLevel
// checks the keys, then reads each field through ReadInt or ReadList, which append to one shared
// fault list, and checks the sizes last. TrimmedBoard relies on those size checks, so a LevelFile
// filled by hand must meet them too.
bool ReadInt(const nlohmann::json& j, const char* key, int& out, std::vector<std::string>& faults) {
  if (!j.contains(key)) {
    faults.push_back(std::string("missing key ") + key);
    return false;
  }
  if (!j[key].is_number_integer()) {
    faults.push_back(std::string("key ") + key + " is not an integer");
    return false;
  }
  out = j[key].get<int>();
  return true;
}

bool ReadList(const nlohmann::json& j, const char* key, std::vector<int>& out, std::vector<std::string>& faults) {
  if (!j.contains(key)) {
    faults.push_back(std::string("missing key ") + key);
    return false;
  }
  if (!j[key].is_array()) {
    faults.push_back(std::string("key ") + key + " is not an array");
    return false;
  }
  // Values before a bad entry stay in `out`, so the list is usable only when the result is true.
  out.clear();
  for (const auto& v : j[key]) {
    if (!v.is_number_integer()) {
      faults.push_back(std::string("key ") + key + " holds a value that is not an integer");
      return false;
    }
    out.push_back(v.get<int>());
  }
  return true;
}

}  // namespace

Grid LevelFile::TrimmedBoard() const {
  int rows = height, cols = width;
  // The stride stays `width` even after `cols` shrinks, since the entries are stored in full rows.
  auto at = [&](int r, int c) { return board[static_cast<size_t>(r * width + c)]; };
  while (rows > 0) {
    bool empty = true;
    for (int c = 0; c < cols && empty; ++c) empty = at(rows - 1, c) == 0;
    if (!empty) break;
    --rows;
  }
  // Only trailing lines go, so cells keep their coordinates: a 4 × 3 board with rows 1100, 0100,
  // 0000 becomes 2 × 2. With all zeros, `rows` is already 0 here, every column counts as empty and
  // the grid is 0 × 0.
  while (cols > 0) {
    bool empty = true;
    for (int r = 0; r < rows && empty; ++r) empty = at(r, cols - 1) == 0;
    if (!empty) break;
    --cols;
  }
  Grid g(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.Set(r, c, at(r, c));
  return g;
}

bool ParseLevel(const std::string& text, LevelFile& out, std::vector<std::string>& faults) {
  // The caller's list may already hold faults, so success is judged by growth, not by emptiness.
  const size_t before = faults.size();
  // With exceptions turned off, malformed text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    faults.push_back("not a JSON object");
    return false;
  }
  for (const auto& [key, value] : j.items())
    if (key != "m_Pack" && key != "m_ID" && key != "m_Width" && key != "m_Height" && key != "m_Board" &&
        key != "m_Index")
      faults.push_back("unknown key " + key);
  // Results are ignored here so that one pass reports the faults of all six keys.
  ReadInt(j, "m_Pack", out.pack, faults);
  ReadInt(j, "m_ID", out.id, faults);
  ReadInt(j, "m_Width", out.width, faults);
  ReadInt(j, "m_Height", out.height, faults);
  ReadList(j, "m_Board", out.board, faults);
  ReadList(j, "m_Index", out.index, faults);
  if (faults.size() != before) return false;
  // Checked before the product below, which therefore stays within 4096.
  if (out.width < 1 || out.height < 1 || out.width > 64 || out.height > 64) {
    faults.push_back("m_Width and m_Height must be between 1 and 64");
    return false;
  }
  // A longer board passes; TrimmedBoard ignores the surplus.
  if (out.board.size() < static_cast<size_t>(out.width * out.height)) {
    faults.push_back("m_Board has " + std::to_string(out.board.size()) + " entries, fewer than m_Width x m_Height = " +
                     std::to_string(out.width * out.height));
    return false;
  }
  return true;
}

std::string LevelToJson(const LevelFile& level) {
  std::ostringstream out;
  out << "{\"m_Pack\":" << level.pack << ",\"m_ID\":" << level.id << ",\"m_Width\":" << level.width
      << ",\"m_Height\":" << level.height << ",\"m_Board\":[";
  for (size_t i = 0; i < level.board.size(); ++i) out << (i ? "," : "") << level.board[i];
  out << "],\"m_Index\":[";
  for (size_t i = 0; i < level.index.size(); ++i) out << (i ? "," : "") << level.index[i];
  out << "]}\n";
  return out.str();
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets the fail state on `ss`, not `in`, and still yields empty text and true.
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace pim::levelgen
