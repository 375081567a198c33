// The editor's scene logic: boards, files, saving with checks, and the pointer.
#include "editor/level_editor.h"

#include <algorithm>
#include <filesystem>

#include "editor/cell_picking.h"
#include "editor/level_painting.h"
#include "editor/painting_view.h"
#include "infra/simple_pool.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "rules/level_checker.h"
#include "rules/pack_catalogue.h"

namespace pim {
namespace {

constexpr Vec3 kMainBoardCenter{0, 3.5f, 0};
constexpr Vec3 kStorageBoardCenter{0, -5, 0};
constexpr float kDraggedZ = -2;
constexpr int kFaultLinesShown = 6;

bool PointerOverUi() {
  EventSystem* ui = EventSystem::current();
  return ui && ui->IsPointerOverGameObject();
}

int PacksInGroup(int group) {
  return group == 0 ? static_cast<int>(kBasicPackages.size()) : static_cast<int>(kPremiumPackages.size());
}

std::string FaultCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " fault" : " faults"); }

}  // namespace

void LevelEditor::Start() {
  SimplePool::Preload(m_TileTemplate, 100, "Tile");
  SimplePool::Preload(m_BlockTemplate, 20, "Block");
  m_MainBoard->SetBoardSize(kPaintRows, kPaintCols);
  m_MainBoard->SetCenterPos(kMainBoardCenter);
  m_StorageBoard->SetBoardSize(kStorageRows, kStorageCols);
  m_StorageBoard->SetCenterPos(kStorageBoardCenter);
  // Every storage cell takes a piece, so the author can lay the cut pieces out there.
  m_Tray.Attach(m_StorageBoard);
  if (m_View) m_View->Layout(*m_MainBoard, *m_StorageBoard);
  if (!m_OpenGameLevelAtStart || !OnOpenGameLevel()) LoadCurrentLevel();
  UpdateColorSelectButton();
}

// ---- Levels and files ----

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

// ---- Checking and saving ----

LevelInfo LevelEditor::PaintingRecord() const {
  return RecordOfPainting(m_MainBoard->m_Map, m_Pack, m_CurrentLevel - 1, m_CurrentLevelInfo.m_Index);
}

std::vector<std::string> LevelEditor::Check(const LevelInfo& record) const {
  if (record.m_Width == 0) return {"the painting is empty"};
  return CheckLevel(record, m_Group, m_Pack, "painting", kCheckNodeBudget).faults;
}

void LevelEditor::RunCheck(const LevelInfo& record) {
  m_LastFaults = Check(record);
  m_Checked = true;
  for (const std::string& fault : m_LastFaults) Log::Info("Check of level " + std::to_string(m_CurrentLevel) + ": " + fault);
}

void LevelEditor::OnCheck() {
  RunCheck(PaintingRecord());
  Tell(m_LastFaults.empty() ? "The level passes every check" : "The level has " + FaultCount(m_LastFaults.size()));
}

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
  const LevelInfo record = PaintingRecord();
  if (record.m_Width == 0) {
    Tell("Nothing to save: the painting is empty");
    return false;
  }
  RunCheck(record);
  const std::string path = m_Folder.PathOf(fileName);
  const bool replacesDamaged = path == m_DamagedFile;
  if ((!m_LastFaults.empty() || replacesDamaged) && !Confirmed(action)) {
    std::string why = m_LastFaults.empty() ? "" : "The level has " + FaultCount(m_LastFaults.size());
    if (replacesDamaged) why += std::string(why.empty() ? "" : "; ") + fileName + " could not be read";
    Tell(why + ": press " + action + " again to save anyway");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(m_Folder.dir(), ec);
  if (!record.SaveToJson(path)) {
    Tell("Could not write " + fileName + " (see the log); nothing was saved");
    return false;
  }
  Log::Info("OnSave");
  if (m_LastFaults.empty()) Log::Info("Level saved: " + path);
  else Log::Info("Level saved with " + FaultCount(m_LastFaults.size()) + ": " + path);
  m_CurrentLevelInfo = record;
  m_SavedAt = m_Changes;
  m_Armed.clear();
  if (replacesDamaged) m_DamagedFile.clear();
  Tell("Saved " + fileName + (m_LastFaults.empty() ? "" : " with " + FaultCount(m_LastFaults.size())));
  return true;
}

bool LevelEditor::OnSave() { return SaveAs(CurrentLevelFile(), "Save", false); }

bool LevelEditor::Save() { return SaveAs(LevelFolder::PackAndNumberFileName(m_Pack, m_CurrentLevel - 1), "Save P-L", false); }

bool LevelEditor::OnSaveGame() {
  return SaveAs(LevelFolder::GameFileName(m_Group, m_Pack, m_CurrentLevel - 1), "Save G-P-L", true);
}

void LevelEditor::OnPlay() {
  if (!SaveAs(LevelFolder::GameFileName(m_Group, m_Pack, m_CurrentLevel - 1), "Play", true)) return;
  if (!m_PlayLevel) {
    Tell("Saved; there is no play scene to start");
    return;
  }
  Log::Info("Level editor plays " + LevelInfo::ResourceName(m_Group, m_Pack, m_CurrentLevel - 1));
  m_PlayLevel(m_Group, m_Pack, m_CurrentLevel - 1);
}

// ---- Colours, prefix ----

// Through the eraser and the colours; obstacles have a button of their own, and leave to colour 1.
void LevelEditor::OnColorClick() {
  if (m_SelectedColor < 0) m_SelectedColor = 1;
  else if (m_SelectedColor >= kLastPaintValue) m_SelectedColor = 0;
  else ++m_SelectedColor;
  UpdateColorSelectButton();
}

void LevelEditor::OnColorSelect(int value) {
  if (value < kFirstPaintValue || value > kLastPaintValue) return;
  m_SelectedColor = value;
  UpdateColorSelectButton();
}

void LevelEditor::UpdateColorSelectButton() {
  if (m_ColorSelectButton) {
    const int k = m_SelectedColor;
    m_ColorSelectButton->color =
        k >= 0 && k < static_cast<int>(m_TrisColors.size()) ? m_TrisColors[static_cast<std::size_t>(k)] : m_ObstacleColor;
  }
  RefreshStatus();
}

bool LevelEditor::SetPrefix(std::string_view prefix) {
  std::string why;
  if (!LevelFolder::IsValidPrefix(prefix, &why)) {
    Log::Error("Level editor prefix refused: " + why);
    Tell("Prefix refused: " + why);
    return false;
  }
  m_Prefix = std::string(prefix);
  RefreshStatus();
  return true;
}

// ---- Painting ----

void LevelEditor::Paint(int row, int col, int value) {
  if (value < kFirstPaintValue || value > kLastPaintValue || !m_MainBoard->InUse(row, col)) return;
  int& cell = m_MainBoard->m_Map.at(row, col);
  if (cell == value) return;
  cell = value;
  ++m_Changes;
  if (m_View) m_View->Show(row, col, value);
}

void LevelEditor::HandlePainting(Vec3 world) {
  if (m_Stroke == 0) {
    if (Input::GetMouseButtonDown(0) && !PointerOverUi()) m_Stroke = 1;
    else if (Input::GetMouseButtonDown(1) && !PointerOverUi()) m_Stroke = 2;
  }
  if (m_Stroke == 0) return;
  const int button = m_Stroke - 1;
  const bool ending = Input::GetMouseButtonUp(button);
  if (Input::GetMouseButton(button) || ending) {
    int row = 0, col = 0;
    if (CellAtPoint(*m_MainBoard, world, row, col)) Paint(row, col, m_Stroke == 1 ? m_SelectedColor : 0);
  }
  if (ending || !Input::GetMouseButton(button)) {
    m_Stroke = 0;
    RefreshStatus();
  }
}

// ---- Pieces ----

void LevelEditor::ReleasePieces() {
  m_Tray.Clear();
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
}

void LevelEditor::SpawnBlock() {
  ReleasePieces();
  m_CurrentAction = EditorAction::PLACE;
  // The pieces go to storage in the order the saved level lays them out, so the author sees the game's view.
  const int unplaced = m_Tray.Cut(*m_MainBoard, PaintingRecord().m_Index);
  Tell("Cut into " + std::to_string(m_Tray.pieces().size()) + " pieces" +
       (unplaced ? "; " + std::to_string(unplaced) + " found no room in storage and wait at the middle" : ""));
}

void LevelEditor::OnDraw() {
  ReleasePieces();
  m_CurrentAction = EditorAction::DRAW;
  RefreshStatus();
}

void LevelEditor::HandlePieces(Vec3 world) {
  if (Input::GetMouseButtonDown(0) && !m_IsMoving && !PointerOverUi()) {
    if (EditorPiece* piece = m_Tray.PickUp(world)) {
      m_IsMoving = true;
      m_SelectedBlock = &piece->block->gameObject();
      // The piece keeps where it was held, so it does not jump under the pointer.
      m_GrabOffset = m_SelectedBlock->transform().position() - world;
      m_GrabOffset.z = 0;
    }
  }
  if (m_IsMoving && m_SelectedBlock) m_SelectedBlock->transform().SetPosition(Vec3{world.x, world.y, kDraggedZ} + m_GrabOffset);
  if (Input::GetMouseButtonUp(0) && m_IsMoving) {
    m_IsMoving = false;
    TrySnapToStorageBoard(m_SelectedBlock);
    m_SelectedBlock = nullptr;
  }
}

void LevelEditor::TrySnapToStorageBoard(GameObject* go) { m_Tray.Drop(go); }

// ---- Frame and status ----

void LevelEditor::Update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  if (m_CurrentAction == EditorAction::DRAW) HandlePainting(world);
  else HandlePieces(world);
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
  if (m_Checked) {
    text += "\nCheck: " + (m_LastFaults.empty() ? std::string("passed") : FaultCount(m_LastFaults.size()));
    for (std::size_t i = 0; i < m_LastFaults.size() && i < kFaultLinesShown; ++i) text += "\n- " + m_LastFaults[i];
    if (m_LastFaults.size() > kFaultLinesShown)
      text += "\n- and " + std::to_string(m_LastFaults.size() - kFaultLinesShown) + " more (see the log)";
  }
  m_StatusText->SetText(text);
}

}  // namespace pim
