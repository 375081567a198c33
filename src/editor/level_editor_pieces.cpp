// The editor's pieces: cutting the painting into pieces laid out in storage, and dropping one back there.
#include "editor/level_editor.h"

#include "puzzle/board.h"

namespace pim {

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

void LevelEditor::TrySnapToStorageBoard(GameObject* go) { m_Tray.Drop(go); }

}  // namespace pim
