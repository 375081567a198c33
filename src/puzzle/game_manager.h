// The play controller: loads a level into the boards and the storage area, handles the pointer, wins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "infra/singleton.h"
#include "infra/subscription.h"
#include "platform/core/template.h"
#include "platform/flow/inplace_function.h"
#include "puzzle/play_area_fitter.h"
#include "puzzle/play_listeners.h"
#include "rules/level_cutter.h"
#include "rules/level_info.h"
#include "rules/play_state.h"

namespace pim {

class Block;
class Board;
class GameObject;
class Label;

class GameManager : public Singleton<GameManager> {
 public:
  // What the scene layout hands the play controller before its first frame.
  struct Parts {
    Template tile, block, hinder, boardTile, reward;
    Board* mainBoard = nullptr;
    Board* storageBoard = nullptr;  // its object marks the storage area
  };
  void Wire(const Parts& parts);
  // The HUD's label that shows the level's number.
  void ShowLevelNumberIn(Label* text) { m_LevelText = text; }
  // The F key wins the level at once: a developer shortcut, off unless the game runs with --dev.
  void SetDevMode(bool on) { m_DevMode = on; }

  // The level in play, or the last one played.
  int group() const { return m_Group; }
  int pack() const { return m_Pack; }
  int level() const { return m_Level; }
  const LevelInfo& levelInfo() const { return m_LevelInfo; }
  // The level just won had not been won before: the result counts the pack's progress up, and the pack's
  // last level pops its cup.
  bool wonForTheFirstTime() const { return newLevel; }

  Board* mainBoard() const { return m_MainBoard; }
  Board* storageBoard() const { return m_StorageBoard; }
  const Label* levelText() const { return m_LevelText; }
  // The pieces of the level in play, and the shadow of each (entry i belongs to blocks()[i]).
  const std::vector<Block*>& blocks() const { return m_BlockList; }
  const std::vector<Block*>& shadows() const { return m_ShadowBlockList; }
  // The pointer holds the piece the play state has lifted.
  bool dragging() const { return m_IsMoving; }
  GameObject* held() const { return m_SelectedBlock; }
  // Where the board and the storage area go (the screen's bars say it; see FitPlayArea). A level in play is
  // laid out again at once with nothing lost: placed pieces keep their cells, stored ones their places in
  // the storage order, a piece in the hand stays there and a glide home ends at the new home. Without a
  // screen to place it (the play scene alone) the area is the camera's view below a title's room.
  void SetPlayRegion(const PlayRegion& region);
  const PlayRegion& playRegion() const { return m_Area.region(); }
  // What the level in play was laid out with.
  const PlayAreaFit& playFit() const { return m_Area.fit(); }

  struct SnapTarget {
    int row = 0, col = 0;
    bool fits = false;
    Vec3 position;
  };

  // What the HUD and the state report show of a piece.
  struct PieceView {
    int color = 0;
    bool placed = false;
    Vec3 center;  // world centre of its tiles
  };

  void Start() override;
  void Update() override;
  // The camera has been fitted already; an area taken from the view follows it.
  void OnScreenResize(int width, int height) override;

  // Sound, analytics, the HUD and the result subscribe here; see PlayListenerOrder for who hears first.
  PlayListeners& listeners() { return m_Listeners; }
  PlayEvents& events() { return m_Listeners; }

  void PrepareToPlay();
  // False, with an error line and nothing built, when the level has no readable record.
  bool LoadLevel(int group, int pack, int level);
  bool LoadNextLevel();
  // Builds the pieces; packed is their packing on the pack's storage grid, which the load's check made.
  void SpawnBlock(StorageLayout& packed);
  // The colour-blind aid follows the player's switch: a symbol per colour on every piece in play.
  void ApplySymbols();
  void ReleaseLevel();
  void ClearToBack();
  // The storage area goes with the last level of a pack, before the pack's completion.
  void HideStorage();
  bool levelLoaded() const { return m_Loaded; }
  // From the move that fills the board (or the win key) until the next load.
  bool completing() const { return m_Completing; }
  // The level in play: which piece is where. Entry i describes blocks()[i].
  const PlayState& state() const { return m_State; }
  int pieceCount() const { return m_State.pieceCount(); }
  PieceView pieceView(int i) const;
  // OnHint would show a ghost now.
  bool HintAvailable() const;

  SnapTarget GetSnapTarget(int piece) const;
  void UpdateSnap();
  void TrySnapToMainBoard(GameObject* go);
  // The completion sequence; it runs once per loaded level, however often it is started.
  Coroutine OnLevelCompleted();
  // Nothing is shown (and the HUD charges nothing) while the level completes or when none is loaded.
  bool OnHint();
  void OnRestart();
  // Ends a drag without a drop: the piece glides home. Whatever covers the play (a popup, an ad, the game
  // losing the focus) calls this first, so no release lands a piece under it.
  void CancelDrag();
  // A popup covers the play: the developer's win key waits for it to close too.
  void SetCovered(bool covered) { m_Covered = covered; }
  void OnApplicationFocus(bool focused) override;

 private:
  void HandlePointer();
  void PickUp(int piece);
  int IndexOf(const GameObject* go) const;
  Block* SpawnPiece(const CutPiece& piece, bool isShadow);
  // A level in play is fitted to the area again; one just built says when a piece finds no storage place.
  void LayOutPlayArea(bool logFailures);
  // Fills the object pools once; the pieces, tiles and cells of every level come from them.
  void FillPools();
  Coroutine FillPoolsOnceShown();

  Template m_TileTemplate, m_BlockTemplate, m_HinderTemplate, m_BoardTileTemplate, m_RewardTemplate;
  Board* m_MainBoard = nullptr;
  Board* m_StorageBoard = nullptr;
  int m_Group = 0;
  int m_Pack = 0;
  int m_Level = 0;
  LevelInfo m_LevelInfo;
  bool m_IsMoving = false;
  GameObject* m_SelectedBlock = nullptr;
  std::vector<Block*> m_BlockList;
  std::vector<Block*> m_ShadowBlockList;
  Label* m_LevelText = nullptr;
  bool newLevel = false;
  bool m_DevMode = false;
  PlayListeners m_Listeners;
  PlayState m_State;
  bool m_Loaded = false;
  bool m_Completing = false;
  bool m_PoolsFilled = false;
  bool m_Dropped = false;  // the won level's tiles have fallen loose of their pieces
  PlayAreaFitter m_Area;
  TriGrid m_RecordCells;   // a level's record as read, cut before it is played
  bool m_Covered = false;
  std::uint32_t m_LevelSerial = 0;  // advanced on release; a sequence of an older level stops
  std::vector<CutPiece> m_Pieces;
  std::vector<PieceShape> m_Shapes;
  std::vector<int> m_Colors;
  Subscription m_SymbolsListener;
};

}  // namespace pim
