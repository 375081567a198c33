// The editor's start and its pointer: each frame a stroke of paint on the board, or a piece dragged in storage.
#include "editor/level_editor.h"

#include "editor/cell_picking.h"
#include "editor/painting_view.h"
#include "infra/simple_pool.h"
#include "platform/base/files.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "rules/pack_catalogue.h"

namespace pim {
namespace {

constexpr Vec3 kMainBoardCenter{0, 3.5f, 0};
constexpr Vec3 kStorageBoardCenter{0, -5, 0};
constexpr float kDraggedZ = -2;

// Without an event system the pointer counts as off the UI, so painting still works.
bool PointerOverUi() {
  EventSystem* ui = EventSystem::current();
  return ui && ui->IsPointerOverGameObject();
}

}  // namespace

void LevelEditor::Start() {
  // A save killed part way leaves its temporary file in the folder: it goes before the author works there.
  Files::RemoveStaleTemporaries(m_Folder.dir());
  SimplePool::Preload(m_TileTemplate, 100, "Tile", this);
  SimplePool::Preload(m_BlockTemplate, 20, "Block", this);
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

void LevelEditor::Wire(const Parts& parts) {
  m_TileTemplate = parts.tile;
  m_BlockTemplate = parts.block;
  m_MainBoard = parts.mainBoard;
  m_StorageBoard = parts.storageBoard;
  m_View = parts.view;
  m_LevelText = parts.levelText;
  m_PackText = parts.packText;
  m_StatusText = parts.statusText;
  m_ColorSelectButton = parts.colorSelectButton;
  m_TrisColors = parts.trisColors;
  m_ObstacleColor = parts.obstacleColor;
}

void LevelEditor::OpenGameLevelAtStart(const LevelAddress& at) {
  m_Group = at.group;
  m_Pack = at.pack;
  m_CurrentLevel = at.level + 1;
  m_OpenGameLevelAtStart = true;
}

void LevelEditor::Update() {
  // Without a main camera the pointer has no world position, so the frame is skipped.
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  if (m_CurrentAction == EditorAction::DRAW) HandlePainting(world);
  else HandlePieces(world);
}

// A stroke belongs to the button that began it until that button is up. Only its start is tested
// against the UI, so a stroke may cross a control without breaking.
void LevelEditor::HandlePainting(Vec3 world) {
  if (m_Stroke == 0) {
    if (Input::GetMouseButtonDown(0) && !PointerOverUi()) m_Stroke = 1;
    else if (Input::GetMouseButtonDown(1) && !PointerOverUi()) m_Stroke = 2;
  }
  if (m_Stroke == 0) return;
  const int button = m_Stroke - 1;
  // The release frame paints too, so a click pressed and released within one frame still marks its
  // cell.
  const bool ending = Input::GetMouseButtonUp(button);
  if (Input::GetMouseButton(button) || ending) {
    int row = 0, col = 0;
    if (CellAtPoint(*m_MainBoard, world, row, col)) Paint(row, col, m_Stroke == 1 ? m_SelectedColor : 0);
  }
  // Also ends a stroke whose release was not seen, since the button is no longer held. The status
  // is redrawn once here rather than for each cell.
  if (ending || !Input::GetMouseButton(button)) {
    m_Stroke = 0;
    RefreshStatus();
  }
}

// Press, drag and release are handled in this order, so all three may fall in one frame.
void LevelEditor::HandlePieces(Vec3 world) {
  if (Input::GetMouseButtonDown(0) && !m_IsMoving && !PointerOverUi()) {
    if (EditorPiece* piece = m_Tray.PickUp(world)) {
      m_IsMoving = true;
      m_SelectedBlock = &piece->block->gameObject();
      // The piece keeps where it was held, so it does not jump under the pointer.
      m_GrabOffset = m_SelectedBlock->transform().position() - world;
      // Leaves the depth to kDraggedZ alone. A piece at (2, 1) grabbed at (1.5, 1) keeps offset
      // (0.5, 0), and with the pointer at (3, 4) it sits at (3.5, 4, −2).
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

}  // namespace pim
