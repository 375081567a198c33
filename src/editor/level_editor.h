// The level editor's controller: the author paints a board in colours and obstacles, cuts it into
// pieces and arranges them on the storage board, checks the level the way the level tool does, and
// loads and saves level files, the game's own among them, to play one at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/level_folder.h"
#include "editor/piece_tray.h"
#include "infra/singleton.h"
#include "platform/base/math.h"
#include "platform/core/template.h"
#include "rules/level_address.h"
#include "rules/level_info.h"

namespace pim {

class Board;
class GameObject;
class Label;
class PaintingView;
class UIImage;

enum class EditorAction { DRAW = 0, PLACE = 1 };


class LevelEditor : public Singleton<LevelEditor> {
 public:
  static constexpr int kPaintRows = 10;
  static constexpr int kPaintCols = 20;
  static constexpr int kStorageRows = 6;
  static constexpr int kStorageCols = 30;
  static constexpr int kLevelsInPack = 80;
  // A Check runs on the author's click; a search this long (about a second) is stopped and reported.
  static constexpr std::int64_t kCheckNodeBudget = 5'000'000;

  // What the scene layout hands the editor before its first frame.
  struct Parts {
    Template tile, block;
    Board* mainBoard = nullptr;     // the painting
    Board* storageBoard = nullptr;  // where the cut pieces are laid out
    PaintingView* view = nullptr;
    Label* levelText = nullptr;
    Label* packText = nullptr;
    Label* statusText = nullptr;
    UIImage* colorSelectButton = nullptr;  // tinted with the colour in hand
    std::array<Color, 13> trisColors{};    // colour number → its colour; 0 is an empty cell
    Color obstacleColor;
  };
  void Wire(const Parts& parts);
  // Where the level files are read and written.
  void UseFolder(LevelFolder folder) { m_Folder = std::move(folder); }
  // How Play plays a level of the game: group, pack and level counted from 0.
  void PlayLevelsWith(std::function<void(int group, int pack, int level)> play) { m_PlayLevel = std::move(play); }
  // The first frame opens the game's file of that level instead of the editor's own.
  void OpenGameLevelAtStart(const LevelAddress& at);

  int currentLevel() const { return m_CurrentLevel; }  // counted from 1, as the game shows levels
  int group() const { return m_Group; }
  int pack() const { return m_Pack; }
  const std::string& prefix() const { return m_Prefix; }
  const LevelFolder& folder() const { return m_Folder; }
  // The record of the level file last opened or saved; the painting may have moved on since.
  const LevelInfo& fileRecord() const { return m_CurrentLevelInfo; }
  int selectedColor() const { return m_SelectedColor; }  // −1 obstacle, 0 clears, 1 … 12 a piece colour
  EditorAction action() const { return m_CurrentAction; }
  Board* mainBoard() const { return m_MainBoard; }
  Board* storageBoard() const { return m_StorageBoard; }
  // The pointer holds a cut piece.
  bool dragging() const { return m_IsMoving; }
  GameObject* held() const { return m_SelectedBlock; }

  void Start() override;
  void Update() override;

  // Level stepping; unsaved changes ask again before they are left.
  void OnNext();
  void OnBack();
  void OnLevelSelect(int level);
  void OnNextPack();
  // The current level file (prefix and number): a missing file starts a fresh record and an empty painting.
  void LoadCurrentLevel();
  // The file named by the number alone; false when it is missing or refused, and then nothing changes.
  bool LoadLevel(int level);
  // The game's G-P-L file of the current pack and level, for mending a level of the game.
  bool OnOpenGameLevel();
  void RefreshLevelText();

  // Each save puts the painting into the record and checks it first; faults ask again.
  bool OnSave();      // the current level file
  bool Save();        // pack and number
  bool OnSaveGame();  // the game's G-P-L file
  // Saves under the game's name, then plays that level; a failed save stays in the editor.
  void OnPlay();
  void OnPlayTest() { OnPlay(); }
  void OnCheck();

  void OnColorClick();
  void OnColorSelect(int value);
  void UpdateColorSelectButton();
  // Letters, digits, "_" and "-" only; anything else is refused with a message and changes nothing.
  bool SetPrefix(std::string_view prefix);

  void SpawnBlock();
  // Back to painting; the cut pieces go back to their pool.
  void OnDraw();
  void TrySnapToStorageBoard(GameObject* go);

  // Sets a painting cell; values outside −1 … 11 and cells off the board change nothing.
  void Paint(int row, int col, int value);
  // The record the painting saves as, and its faults (empty when it passes).
  LevelInfo PaintingRecord() const;
  std::vector<std::string> Check(const LevelInfo& record) const;

  std::string CurrentLevelFile() const;
  const std::vector<std::string>& lastFaults() const { return m_LastFaults; }
  const std::string& message() const { return m_Message; }
  bool dirty() const { return m_Changes != m_SavedAt; }
  const std::vector<EditorPiece>& pieces() const { return m_Tray.pieces(); }

 private:
  enum class Outcome { Loaded, Missing, Refused };

  void HandlePainting(Vec3 world);
  void HandlePieces(Vec3 world);
  Outcome LoadFile(const std::string& fileName);
  bool SaveAs(const std::string& fileName, const char* action, bool gameLevel);
  void RunCheck(const LevelInfo& record);
  bool Confirmed(const std::string& action);
  bool LeaveAllowed(const char* action);
  void StepTo(int level, const char* action);
  void ClearPainting();
  void ReleasePieces();
  void Tell(std::string message);
  void RefreshStatus();

  int m_CurrentLevel = 1;
  std::string m_Prefix;
  Label* m_LevelText = nullptr;
  LevelInfo m_CurrentLevelInfo;
  Template m_TileTemplate, m_BlockTemplate;
  Board* m_MainBoard = nullptr;
  Board* m_StorageBoard = nullptr;
  std::array<Color, 13> m_TrisColors{};
  Color m_ObstacleColor;
  int m_SelectedColor = 1;
  UIImage* m_ColorSelectButton = nullptr;
  EditorAction m_CurrentAction = EditorAction::DRAW;
  bool m_IsMoving = false;
  GameObject* m_SelectedBlock = nullptr;
  LevelFolder m_Folder;
  int m_Group = 0;
  int m_Pack = 0;
  Label* m_PackText = nullptr;
  Label* m_StatusText = nullptr;
  PaintingView* m_View = nullptr;
  std::function<void(int group, int pack, int level)> m_PlayLevel;
  bool m_OpenGameLevelAtStart = false;
  PieceTray m_Tray;
  std::vector<std::string> m_LastFaults;
  bool m_Checked = false;
  std::string m_Message;
  std::uint64_t m_Changes = 0;  // painting edits so far
  std::uint64_t m_SavedAt = 0;  // m_Changes when the painting last matched a file
  std::string m_Armed;          // an action that asked again, and m_Changes when it did
  std::uint64_t m_ArmedAt = 0;
  std::string m_DamagedFile;    // a file that could not be read: replacing it asks again
  int m_Stroke = 0;             // the button painting the current stroke: 0 none, 1 primary, 2 secondary
  Vec3 m_GrabOffset;
};

}  // namespace pim
