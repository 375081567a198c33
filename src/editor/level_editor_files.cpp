// The editor's levels and files: stepping through numbers and packs, opening files and the game's levels, and
// the record the painting makes.
#include "editor/level_editor.h"

#include <algorithm>
#include <filesystem>

#include "editor/level_painting.h"
#include "editor/painting_view.h"
#include "platform/base/log.h"
#include "platform/ui/label.h"
#include "puzzle/board.h"
#include "rules/pack_catalogue.h"

namespace pim {
namespace {

int PacksInGroup(int group) {
  return group == 0 ? static_cast<int>(kBasicPackages.size()) : static_cast<int>(kPremiumPackages.size());
}

}  // namespace

std::string LevelEditor::CurrentLevelFile() const { return LevelFolder::CurrentLevelFileName(m_Prefix, m_CurrentLevel); }

void LevelEditor::RefreshLevelText() {
  if (m_LevelText) m_LevelText->SetText("Level: " + std::to_string(m_CurrentLevel));
  if (m_PackText) {
    const PackageInfo* pack = FindPackage(m_Group, m_Pack);
    m_PackText->SetText(pack ? pack->name : "?");
  }
  RefreshStatus();
}

bool LevelEditor::LeaveAllowed(const char* action) {
  if (!dirty() || Confirmed(action)) return true;
  Tell("Level " + std::to_string(m_CurrentLevel) + " has unsaved changes: press " + action + " again to leave them");
  return false;
}

void LevelEditor::StepTo(int level, const char* action) {
  if (!LeaveAllowed(action)) return;
  m_CurrentLevel = std::max(level, 1);
  LoadCurrentLevel();
}

void LevelEditor::OnNext() { StepTo(m_CurrentLevel + 1, ">"); }

void LevelEditor::OnBack() { StepTo(std::max(m_CurrentLevel - 1, 1), "<"); }

void LevelEditor::OnLevelSelect(int level) { StepTo(level, "the level"); }

// The pack decides the game's file name, the piece-count range and the storage width; the painting stays.
void LevelEditor::OnNextPack() {
  if (++m_Pack >= PacksInGroup(m_Group)) {
    m_Pack = 0;
    m_Group = 1 - m_Group;
  }
  m_Checked = false;
  m_Armed.clear();
  RefreshLevelText();
}

LevelEditor::Outcome LevelEditor::LoadFile(const std::string& fileName) {
  const std::string path = m_Folder.PathOf(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Outcome::Missing;
  std::vector<std::string> why;
  std::optional<LevelInfo> record = LevelInfo::Load(path, &why);
  if (record) {
    const std::string refusal = PaintingRefusal(*record, kPaintRows, kPaintCols);
    if (!refusal.empty()) why.push_back(refusal);
    if (!refusal.empty()) record.reset();
  }
  if (!record) {
    const std::string reason = why.empty() ? "unreadable" : why.front();
    Log::Error("Level editor cannot open " + path + ": " + reason);
    Tell("Cannot open " + fileName + ": " + reason);
    return Outcome::Refused;
  }
  ReleasePieces();
  m_CurrentAction = EditorAction::DRAW;
  m_CurrentLevelInfo = std::move(*record);
  PaintRecord(m_CurrentLevelInfo, m_MainBoard->m_Map);
  if (m_View) m_View->ShowAll(*m_MainBoard);
  m_SavedAt = m_Changes;
  m_Armed.clear();
  if (m_DamagedFile == path) m_DamagedFile.clear();
  // An opened level is checked at once, so mending starts from what is wrong with it.
  RunCheck(PaintingRecord());
  Tell("Opened " + fileName);
  return Outcome::Loaded;
}

void LevelEditor::LoadCurrentLevel() {
  const std::string file = CurrentLevelFile();
  switch (LoadFile(file)) {
    case Outcome::Loaded: break;
    case Outcome::Missing:
      // A level without a file starts from nothing, so no other level's content is saved under its name.
      m_CurrentLevelInfo = LevelInfo{};
      ClearPainting();
      Tell(file + " is a new level");
      break;
    case Outcome::Refused:
      // The author sees an empty painting; the damaged file stays as it is until a save replaces it on purpose.
      m_CurrentLevelInfo = LevelInfo{};
      ClearPainting();
      m_DamagedFile = m_Folder.PathOf(file);
      break;
  }
  RefreshLevelText();
}

bool LevelEditor::LoadLevel(int level) {
  const std::string file = LevelFolder::LevelByNumberFileName(level);
  const Outcome outcome = LoadFile(file);
  if (outcome == Outcome::Missing) Tell(file + " does not exist");
  RefreshLevelText();
  return outcome == Outcome::Loaded;
}

bool LevelEditor::OnOpenGameLevel() {
  if (m_CurrentLevel > kLevelsInPack) {
    Tell("Level " + std::to_string(m_CurrentLevel) + " is not in a pack: the game's levels are 1 to 80");
    return false;
  }
  if (!LeaveAllowed("Open")) return false;
  const std::string file = LevelFolder::GameFileName(m_Group, m_Pack, m_CurrentLevel - 1);
  const Outcome outcome = LoadFile(file);
  if (outcome == Outcome::Missing) Tell(file + " does not exist");
  RefreshLevelText();
  return outcome == Outcome::Loaded;
}

void LevelEditor::ClearPainting() {
  ReleasePieces();
  m_CurrentAction = EditorAction::DRAW;
  for (int r = 0; r < m_MainBoard->m_Map.rows(); ++r)
    for (int c = 0; c < m_MainBoard->m_Map.cols(); ++c) m_MainBoard->m_Map.at(r, c) = 0;
  if (m_View) m_View->ShowAll(*m_MainBoard);
  m_SavedAt = m_Changes;
  m_Armed.clear();
  m_Checked = false;
}

LevelInfo LevelEditor::PaintingRecord() const {
  return RecordOfPainting(m_MainBoard->m_Map, m_Pack, m_CurrentLevel - 1, m_CurrentLevelInfo.m_Index);
}

}  // namespace pim
