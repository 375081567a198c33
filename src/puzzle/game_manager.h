// The play controller: loads a level into the boards and the storage area, handles the pointer, wins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "infra/singleton.h"
#include "platform/core/template.h"
#include "platform/flow/inplace_function.h"
#include "puzzle/level_cutter.h"
#include "puzzle/level_info.h"
#include "puzzle/play_events.h"

namespace pim {

class Block;
class Board;
class GameObject;
class Label;
class Transform;

class GameManager : public Singleton<GameManager> {
 public:
  Template m_TileTemplate, m_BlockTemplate, m_HinderTemplate, m_BoardTileTemplate, m_RewardTemplate;
  Board* m_MainBoard = nullptr;
  Board* m_StorageBoard = nullptr;  // its object marks the storage area
  int m_Group = 0;
  int m_Pack = 0;
  int m_Level = 0;
  LevelInfo m_LevelInfo;
  bool m_IsMoving = false;
  GameObject* m_SelectedBlock = nullptr;
  std::vector<Block*> m_BlockList;
  std::vector<Block*> m_ShadowBlockList;  // entry i belongs to m_BlockList[i]
  Label* m_LevelText = nullptr;
  Transform* m_AnchorTop = nullptr;
  Transform* m_AnchorMid = nullptr;
  bool newLevel = false;
  float m_HalfWidth = 5.4f;
  // The F key wins the level at once: a developer shortcut, off unless the game runs with --dev.
  bool m_DevMode = false;

  struct SnapTarget {
    int row = 0, col = 0;
    bool fits = false;
    Vec3 position;
  };

  void Start() override;
  void Update() override;

  void SetPlayEvents(PlayEvents* events);
  PlayEvents& events() const;

  void PrepareToPlay();
  // False, with an error line and nothing built, when the level has no readable record.
  bool LoadLevel(int group, int pack, int level);
  bool LoadNextLevel();
  void SpawnBlock();
  void ReleaseLevel();
  void ClearToBack();
  bool levelLoaded() const { return m_Loaded; }

  // The level's pieces as an onlooker sees them (shadows and hint ghosts are not pieces): colour number, the
  // world centre of its triangles, and whether it lies on the board.
  struct PieceView {
    int color = 0;
    Vec3 centre;
    bool placed = false;
  };
  std::vector<PieceView> Pieces() const;

  SnapTarget GetSnapTarget(const Block& block) const;
  void UpdateSnap();
  void TrySnapToMainBoard(GameObject* go);
  Coroutine OnLevelCompleted();
  Coroutine DoAfterSeconds(float secs, InplaceFunction<void()> action);
  bool OnHint();
  void OnRestart();

  // Nearest integer, halves to the even neighbour.
  static int RoundHalfToEven(float v);
  // The pieces' screen-size half width and the board cell width that fits thirteen columns across.
  static float HalfWidthFor(int screenWidth, int screenHeight);
  static float BoardSizeFor(float halfWidth);

 private:
  void HandlePointer();
  Block* SpawnPiece(const CutPiece& piece, bool isShadow);
  Vec3 BoardCenter() const;
  void ShowLevel(int group, int pack, int level);

  PlayEvents* m_Events = nullptr;
  bool m_Loaded = false;
  bool m_Completing = false;
  std::uint32_t m_LevelSerial = 0;  // advanced on release; a sequence of an older level stops
  std::uint32_t m_ResultSerial = 0;
  InplaceFunction<void()> m_ShowResult;  // made on the first win, then reused
  std::vector<CutPiece> m_Pieces;
  std::vector<PieceShape> m_Shapes;
  std::vector<int> m_Colors;
};

}  // namespace pim
