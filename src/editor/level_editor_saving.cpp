// The editor's checks and saves: a save checks first, a faulty one asks again, and the status line says where
// the level stands.
#include "editor/level_editor.h"

#include <filesystem>
#include <string>

#include "editor/level_painting.h"
#include "platform/base/log.h"
#include "platform/ui/label.h"
#include "rules/level_checker.h"
#include "rules/pack_catalogue.h"

namespace pim {
namespace {

// Caps only the list in the status text; RunCheck logs each fault. With 9 faults the label lists 6
// and then says 3 more.
constexpr int kFaultLinesShown = 6;

std::string FaultCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " fault" : " faults"); }

}  // namespace

// An empty painting trims to width 0 and is answered here, before CheckLevel runs. The verdict
// depends on the selected group and pack as well as the record, which is why OnNextPack drops the
// earlier result.
std::vector<std::string> LevelEditor::Check(const LevelInfo& record) const {
  if (record.m_Width == 0) return {"the painting is empty"};
  return CheckLevel(record, m_Group, m_Pack, "painting", kCheckNodeBudget).faults;
}

// Leaves the result in m_LastFaults for the messages and the status text. It doesn't redraw the
// status itself; callers follow it with Tell, which does.
void LevelEditor::RunCheck(const LevelInfo& record) {
  m_LastFaults = Check(record);
  m_Checked = true;
  for (const std::string& fault : m_LastFaults) Log::Info("Check of level " + std::to_string(m_CurrentLevel) + ": " + fault);
}

void LevelEditor::OnCheck() {
  RunCheck(PaintingRecord());
  Tell(m_LastFaults.empty() ? "The level passes every check" : "The level has " + FaultCount(m_LastFaults.size()));
}

// Returns true only on the second request in a row for the same action with no painting edit
// between. Asked at m_Changes 7, an action is armed; painting one cell makes it 8, so the next
// press arms again instead of passing. A pass uses up the arming.
bool LevelEditor::Confirmed(const std::string& action) {
  if (m_Armed == action && m_ArmedAt == m_Changes) {
    m_Armed.clear();
    return true;
  }
  m_Armed = action;
  m_ArmedAt = m_Changes;
  return false;
}

bool LevelEditor::SaveAs(const std::string& fileName, const char* action, bool gameLevel) {
  if (gameLevel && m_CurrentLevel > kLevelsInPack) {
    Tell("Level " + std::to_string(m_CurrentLevel) + " is not in a pack: the game's levels are 1 to 80");
    return false;
  }
  // Taken once, so the record that is checked, written and kept afterwards is the same one.
  const LevelInfo record = PaintingRecord();
  if (record.m_Width == 0) {
    Tell("Nothing to save: the painting is empty");
    return false;
  }
  RunCheck(record);
  const std::string path = m_Folder.PathOf(fileName);
  const bool replacesDamaged = path == m_DamagedFile;
  // Confirmed arms the action as a side effect, so it must stay last in this condition: it is
  // reached only when there is something to ask about.
  if ((!m_LastFaults.empty() || replacesDamaged) && !Confirmed(action)) {
    std::string why = m_LastFaults.empty() ? "" : "The level has " + FaultCount(m_LastFaults.size());
    if (replacesDamaged) why += std::string(why.empty() ? "" : "; ") + fileName + " could not be read";
    Tell(why + ": press " + action + " again to save anyway");
    return false;
  }
  std::error_code ec;
  // The error code keeps a failure here from throwing; SaveToJson alone decides whether the save
  // succeeded.
  std::filesystem::create_directories(m_Folder.dir(), ec);
  if (!record.SaveToJson(path)) {
    Tell("Could not write " + fileName + " (see the log); nothing was saved");
    return false;
  }
  Log::Info("OnSave");
  if (m_LastFaults.empty()) Log::Info("Level saved: " + path);
  else Log::Info("Level saved with " + FaultCount(m_LastFaults.size()) + ": " + path);
  // Reached only after a successful write, so a failed save leaves the painting dirty. The kept
  // record also supplies the previous storage order for the next PaintingRecord.
  m_CurrentLevelInfo = record;
  m_SavedAt = m_Changes;
  m_Armed.clear();
  if (replacesDamaged) m_DamagedFile.clear();
  Tell("Saved " + fileName + (m_LastFaults.empty() ? "" : " with " + FaultCount(m_LastFaults.size())));
  return true;
}

bool LevelEditor::OnSave() { return SaveAs(CurrentLevelFile(), "Save", false); }

// File numbers count from 0: level 13 of pack 3 is written as "3-12.json". The action name differs
// from OnSave's, so pressing one never confirms the other.
bool LevelEditor::Save() { return SaveAs(LevelFolder::PackAndNumberFileName(m_Pack, m_CurrentLevel - 1), "Save P-L", false); }

bool LevelEditor::OnSaveGame() {
  return SaveAs(LevelFolder::GameFileName(m_Group, m_Pack, m_CurrentLevel - 1), "Save G-P-L", true);
}

// A level with faults needs Play pressed twice, since the first SaveAs only asks and returns
// false.
void LevelEditor::OnPlay() {
  if (!SaveAs(LevelFolder::GameFileName(m_Group, m_Pack, m_CurrentLevel - 1), "Play", true)) return;
  if (!m_PlayLevel) {
    Tell("Saved; there is no play scene to start");
    return;
  }
  Log::Info("Level editor plays " + LevelInfo::ResourceName(m_Group, m_Pack, m_CurrentLevel - 1));
  m_PlayLevel(m_Group, m_Pack, m_CurrentLevel - 1);
}

void LevelEditor::Tell(std::string message) {
  m_Message = std::move(message);
  RefreshStatus();
}

void LevelEditor::RefreshStatus() {
  if (!m_StatusText) return;
  const int id = m_CurrentLevel - 1;
  std::string text = "Save " + CurrentLevelFile() + ", Save P-L " + LevelFolder::PackAndNumberFileName(m_Pack, id) +
                     (m_CurrentLevel <= kLevelsInPack ? ", Save G-P-L " + LevelFolder::GameFileName(m_Group, m_Pack, id) : "") +
                     (dirty() ? "; unsaved changes" : "") + "\nin " + m_Folder.dir() + "\n";
  text += std::string(m_CurrentAction == EditorAction::DRAW ? "DRAW" : "PLACE") + " mode, painting with " +
          (m_SelectedColor < 0 ? std::string("obstacles") :
           m_SelectedColor == 0 ? std::string("the eraser") : "colour " + std::to_string(m_SelectedColor)) + "\n";
  text += m_Message;
  // Without this flag, an empty fault list from a level not yet checked would read as "passed".
  if (m_Checked) {
    text += "\nCheck: " + (m_LastFaults.empty() ? std::string("passed") : FaultCount(m_LastFaults.size()));
    for (std::size_t i = 0; i < m_LastFaults.size() && i < kFaultLinesShown; ++i) text += "\n- " + m_LastFaults[i];
    if (m_LastFaults.size() > kFaultLinesShown)
      text += "\n- and " + std::to_string(m_LastFaults.size() - kFaultLinesShown) + " more (see the log)";
  }
  m_StatusText->SetText(text);
}

}  // namespace pim
