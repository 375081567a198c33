// The editor's paint: the colour in hand, the file-name prefix, and painting one cell.
#include "editor/level_editor.h"

#include "editor/level_painting.h"
#include "editor/painting_view.h"
#include "platform/base/log.h"
#include "platform/ui/ui_image.h"
#include "puzzle/board.h"

namespace pim {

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

void LevelEditor::Paint(int row, int col, int value) {
  if (value < kFirstPaintValue || value > kLastPaintValue || !m_MainBoard->InUse(row, col)) return;
  int& cell = m_MainBoard->m_Map.at(row, col);
  if (cell == value) return;
  cell = value;
  ++m_Changes;
  if (m_View) m_View->Show(row, col, value);
}

}  // namespace pim
