// The level record and its JSON file form, shared by the game, the editor and the level tool.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pim {

struct LevelInfo {
  static constexpr int kMaxSide = 64;
  static constexpr int kMaxColor = 64;  // colour numbers 1 … 64, storage entries 0 … 63
  static constexpr std::size_t kMaxFileBytes = 256u * 1024u;

  int m_Pack = 1;
  int m_ID = 1;
  int m_Width = 20;
  int m_Height = 9;
  std::vector<int> m_Board;  // row-major: 0 no cell, −1 obstacle, k ≥ 1 a cell of a piece of colour k
  std::vector<int> m_Index;  // storage order: colour number − 1 per entry

  // Keys are matched by name; an absent key keeps its default. Text that is not an object of integers and
  // integer arrays yields none with an error line naming sourceName; faults, when given, also gets the reason.
  static std::optional<LevelInfo> LoadFromJson(std::string_view text, std::string_view sourceName = "",
                                               std::vector<std::string>* faults = nullptr);
  std::string ToJson() const;

  // The packaged resource "level/G-P-L", read and checked to be playable. A G-P-L.json in the folder of
  // edited levels, when one is set, comes first.
  static std::optional<LevelInfo> GetLevelInfo(int group, int pack, int level);
  static void SetEditedFolder(std::string dir);
  static std::string ResourceName(int group, int pack, int level);
  // A file of the editor, read and checked to be playable; faults, when given, also gets the reason.
  static std::optional<LevelInfo> Load(const std::string& path, std::vector<std::string>* faults = nullptr);
  bool SaveToJson(const std::string& path) const;
  bool Save(const std::string& path) const { return SaveToJson(path); }

  // Width and height in 1 … kMaxSide, at least width × height cells, each −1, 0 or a colour number in
  // 1 … kMaxColor, at least one piece, and every colour on the board in m_Index (entries 0 … kMaxColor − 1).
  // Logs why not, naming sourceName.
  bool IsPlayable(std::string_view sourceName, std::vector<std::string>* faults = nullptr) const;

  bool operator==(const LevelInfo&) const = default;
};

}  // namespace pim
