// The editor scene headless: stepping, colours, file names, cutting, saving with checks, hostile files,
// failed writes, the pointer, and a painted level played to the win.
#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_fixture.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "puzzle/block.h"
#include "puzzle/game_manager.h"
#include "progress/player_profile.h"
#include "rules/level_file.h"
#include "support/bot.h"
#include "support/child_process.h"
#include "support/sound_fixture.h"

namespace pim {
namespace {

using test::EditorTest;
using test::kSoundLevel;

// Joins the captured lines that contain the given text, each closed by a semicolon, so a case can
// compare count, order and wording in one string. The match is a plain substring search: "3 "
// picks up both "3 4" and "3 1". An empty filter takes every line.
std::string Lines(const CaptureLogSink& log, const std::string& only) {
  std::string out;
  for (const auto& line : log.Lines())
    if (only.empty() || line.text.find(only) != std::string::npos) out += line.text + ";";
  return out;
}

// Each case runs on a fresh editor and describes what came out.
TEST_F(EditorTest, StepsColoursFileNamesAndCutsAsTheAuthorExpects) {
  // A case returns its findings as text, so steps, colours, file names and piece counts share one
  // comparison. It is handed the fixture for files, cells and the log, and the editor to act on.
  struct Case {
    const char* name;
    std::function<std::string(EditorTest&, LevelEditor&)> run;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"back at level 1 stays and reloads level 1",
       [](EditorTest& t, LevelEditor& e) {
         // The file is written after Open has already shown level 1, so the 4 can reach the board
         // only if OnBack reads the disk again. The index holds the colour less one, here 3.
         t.Write("1.json", R"({"m_Pack":0,"m_ID":0,"m_Width":1,"m_Height":1,"m_Board":[4],"m_Index":[3]})");
         e.OnBack();
         return std::to_string(e.currentLevel()) + " " + std::to_string(t.Cell(0, 0));
       },
       "1 4"},
      {"next and back step by one",
       [](EditorTest&, LevelEditor& e) {
         // The level runs 1, 2, 3, 2. Nothing is painted in between, so no step stops to ask about
         // unsaved changes.
         e.OnNext();
         e.OnNext();
         e.OnBack();
         return std::to_string(e.currentLevel());
       },
       "2"},
      {"the colour wraps from 12 to the eraser and on to 1; an obstacle leads to 1",
       [](EditorTest&, LevelEditor& e) {
         // Traced: 12 goes to 0, 0 goes to 1, and -1 goes to 1 rather than to the eraser.
         std::vector<int> seen;
         e.OnColorSelect(12);
         e.OnColorClick();
         seen.push_back(e.selectedColor());
         e.OnColorClick();
         seen.push_back(e.selectedColor());
         e.OnColorSelect(-1);
         e.OnColorClick();
         seen.push_back(e.selectedColor());
         return testing::PrintToString(seen);
       },
       "{ 0, 1, 1 }"},
      {"a colour outside the palette is not taken",
       [](EditorTest&, LevelEditor& e) {
         // A valid choice comes first, so a refusal shows as the 4 that stays. 13 and -2 lie one
         // step beyond either end of the range -1 to 12.
         e.OnColorSelect(4);
         e.OnColorSelect(13);
         e.OnColorSelect(-2);
         return std::to_string(e.selectedColor());
       },
       "4"},
      {"level 7 without a prefix, and with the prefix A",
       [](EditorTest&, LevelEditor& e) {
         // The plain name has to be taken before the prefix is set, since CurrentLevelFile builds
         // its answer from the prefix of the moment.
         e.OnLevelSelect(7);
         const std::string plain = e.CurrentLevelFile();
         e.SetPrefix("A");
         return plain + " " + e.CurrentLevelFile();
       },
       "7.json A_7.json"},
      {"a prefix that leaves the folder is refused and changes nothing",
       [](EditorTest&, LevelEditor& e) {
         // A good prefix goes in first, so the case can tell a refusal that keeps "ok" from one
         // that empties the prefix.
         e.SetPrefix("ok");
         const bool taken = e.SetPrefix("../up");
         return std::string(taken ? "taken " : "refused ") + e.prefix() + " " + e.message();
       },
       "refused ok Prefix refused: a prefix holds only letters, digits, \"_\" and \"-\""},
      {"four cells in a row and a bend, and one cell apart, are two pieces in that order",
       [](EditorTest& t, LevelEditor& e) {
         // Cell (1,2) joins (0,2) across the side between the two rows, which makes a piece of
         // four; (1,5) touches none of them. The log is cleared just before the cut, so the filter
         // "3 " sees the lines of SpawnBlock alone: colour, then cell count.
         for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 5}}) e.Paint(r, c, 3);
         t.log.Clear();
         e.SpawnBlock();
         return Lines(t.log, "3 ") + " " + std::to_string(e.pieces().size());
       },
       "3 4;3 1; 2"},
      {"two neighbours of different colours are two pieces",
       [](EditorTest&, LevelEditor& e) {
         // These two cells share a side, so colour is the one thing that can part them.
         e.Paint(0, 0, 1);
         e.Paint(0, 1, 2);
         e.SpawnBlock();
         return std::to_string(e.pieces().size());
       },
       "2"},
      {"a cell touching its colour only at a corner is a piece of its own",
       [](EditorTest&, LevelEditor& e) {
         e.Paint(0, 0, 5);  // up cell
         e.Paint(0, 2, 5);  // the next up cell shares only a corner with it
         e.SpawnBlock();
         return std::to_string(e.pieces().size()) + (e.action() == EditorAction::PLACE ? " PLACE" : " DRAW");
       },
       "2 PLACE"},
  };
  // GoogleTest has already run SetUp once and will run TearDown once more after the body, so both
  // must bear being repeated. The folder belongs to the fixture object and outlives each round; it
  // is emptied and made again by hand, or the 1.json of the first case would be opened by the
  // later ones.
  for (const Case& c : cases) {
    SetUp();
    Open();
    EXPECT_EQ(c.run(*this, *editor), c.expected) << c.name;
    TearDown();
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
  }
}

// The second painting is narrower but taller than the first: clearing the seventh cell and filling
// three cells below turns 7 x 1 into 6 x 2. Any size or cells kept from the first save would show
// in the file, whose board is stored row by row with zeros for the empty cells.
TEST_F(EditorTest, ASaveReplacesTheBoardWithItsTrueSizeAndKeepsTheIndexWithThePieces) {
  Open();
  Paint({{1, 1, 1, 2, 2, 2, 2}});
  ASSERT_TRUE(editor->Save() || editor->Save());  // faults ask once; the second press saves
  Paint({{1, 1, 1, 2, 2, 2, 0}, {3, 3, 3}});
  ASSERT_TRUE(editor->Save() || editor->Save());
  std::optional<LevelInfo> saved = LevelInfo::Load(Path("0-0.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->m_Width, 6);
  EXPECT_EQ(saved->m_Height, 2);
  EXPECT_EQ(saved->m_Board, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}));
  // The order of the index is left open, so a sorted copy is compared. Pieces of colours 1, 2 and
  // 3 give 0, 1 and 2.
  std::vector<int> index = saved->m_Index;
  std::sort(index.begin(), index.end());
  EXPECT_EQ(index, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log.Contains("OnSave"));
}

// Level 1 is saved first for two reasons: the step to level 2 then has no unsaved changes to ask
// about, and the step back has a file to bring the painting from. In between, level 2 must show
// nothing of level 1, and saving it empty must fail without creating a file.
TEST_F(EditorTest, AMissingFileStartsAFreshRecordAndAnEmptyPainting) {
  Open();
  Paint(kSoundLevel);
  ASSERT_TRUE(editor->OnSave());
  editor->OnNext();
  EXPECT_EQ(editor->currentLevel(), 2);
  EXPECT_EQ(editor->fileRecord(), LevelInfo{});
  EXPECT_EQ(Cell(0, 0), 0);
  EXPECT_FALSE(editor->OnSave());
  EXPECT_EQ(editor->message(), "Nothing to save: the painting is empty");
  EXPECT_FALSE(Exists("2.json"));
  editor->OnBack();
  EXPECT_EQ(Cell(0, 0), 1);
}

// One painting goes out through the three ways of saving, each with its own file name, and the
// files are compared byte for byte. The second half loads and saves again, so a change of layout
// or a lost field on the way through the editor would show.
TEST_F(EditorTest, APaintingSavedOpenedAndSavedAgainGivesTheSameFiles) {
  Open();
  Paint(kSoundLevel);
  ASSERT_TRUE(editor->OnSave());
  ASSERT_TRUE(editor->Save());
  ASSERT_TRUE(editor->OnSaveGame());
  const std::string own = Read("1.json"), byPack = Read("0-0.json"), game = Read("0-0-0.json");
  EXPECT_EQ(own, byPack);
  EXPECT_EQ(own, game);
  EXPECT_EQ(own.back(), '\n');

  // A new editor opens each form and saves it back unchanged.
  Open();
  // Guards the rest of the test: the rebuilt scene must have read the painting from disk, or the
  // saves below would prove nothing about loading.
  ASSERT_EQ(Cell(1, 0), 3);
  ASSERT_TRUE(editor->OnSave());
  EXPECT_EQ(Read("1.json"), own);
  // The save runs only if the load succeeded, so a failed load cannot pass by writing back what
  // was on the board before.
  ASSERT_TRUE(editor->LoadLevel(1) && editor->Save());
  EXPECT_EQ(Read("0-0.json"), byPack);
  ASSERT_TRUE(editor->OnOpenGameLevel() && editor->OnSaveGame());
  EXPECT_EQ(Read("0-0-0.json"), game);
}

// The damaged files are loaded one after another into the same editor over an unsaved painting.
// Each refusal must give its reason and leave painting, record and file as they were; a trace left
// by one case would upset those after it.
TEST_F(EditorTest, ADamagedOrHostileFileIsRefusedAndNothingIsOverwritten) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Thirty cells in one row stay within the file format's limit of 64 but exceed the painting's 20
  // columns, so this text reaches the check against the painting instead of failing as a bad file.
  std::string wide = "{\"m_Width\":30,\"m_Height\":1,\"m_Board\":[1";
  for (int i = 1; i < 30; ++i) wide += ",1";
  wide += "],\"m_Index\":[0]}";
  // The sizes sit just past their limits: two characters plus kMaxFileBytes spaces is two bytes
  // too many, and 65 is one more than 64.
  const std::vector<Case> cases = {
      {"not JSON", "{\"m_Width\":", "not valid JSON"},
      {"huge", "{}" + std::string(LevelInfo::kMaxFileBytes, ' '), "is too large"},
      {"wrong types", R"({"m_Width":"six","m_Height":1,"m_Board":[1],"m_Index":[0]})", "m_Width is not an integer"},
      {"a board larger than 64", R"({"m_Width":65,"m_Height":1,"m_Board":[],"m_Index":[]})", "width 65 is out of range"},
      {"larger than the painting", wide, "larger than the painting of 20 x 10"},
      {"a colour the palette lacks", R"({"m_Width":3,"m_Height":1,"m_Board":[1,15,1],"m_Index":[0,14]})", "holds 15"},
  };
  Open();
  Paint(kSoundLevel);
  for (const Case& c : cases) {
    Write("5.json", c.text);
    // Taken before the load, because the record must come through the refusal unchanged, just like
    // the painted cell checked below.
    const LevelInfo before = editor->fileRecord();
    EXPECT_FALSE(editor->LoadLevel(5)) << c.name;
    EXPECT_NE(editor->message().find("Cannot open 5.json: "), std::string::npos) << c.name << ": " << editor->message();
    EXPECT_NE(editor->message().find(c.reason), std::string::npos) << c.name << ": " << editor->message();
    EXPECT_EQ(Cell(1, 0), 3) << c.name;
    EXPECT_EQ(editor->fileRecord(), before) << c.name;
    EXPECT_EQ(Read("5.json"), c.text) << c.name;
  }

  // Stepping onto a damaged file of the level shows an empty painting; replacing the file asks first.
  Write("2.json", "not a level");
  // The painting must be saved before the step, or OnNext would stop to ask about unsaved changes
  // and stay on level 1. The second press covers a save that asks first.
  editor->OnSave();
  editor->OnSave();
  editor->OnNext();
  EXPECT_EQ(editor->currentLevel(), 2);
  EXPECT_EQ(Cell(0, 0), 0);
  Paint(kSoundLevel);
  // The first press only warns, and the bytes on disk must still be the damaged ones; the second
  // press replaces them.
  EXPECT_FALSE(editor->OnSave());
  EXPECT_NE(editor->message().find("2.json could not be read: press Save again"), std::string::npos) << editor->message();
  EXPECT_EQ(Read("2.json"), "not a level");
  EXPECT_TRUE(editor->OnSave());
  EXPECT_NE(Read("2.json"), "not a level");
}

TEST_F(EditorTest, ASaveWithFaultsAsksAgainAndTheLogMarksIt) {
  Open();
  Paint({{1, 1, 1, 1, 2, 2, 2, 2}});  // two pieces that swap: two solutions, and too few for Classic A
  EXPECT_FALSE(editor->OnSave());
  EXPECT_FALSE(Exists("1.json"));
  EXPECT_NE(editor->message().find("The level has 2 faults: press Save again to save anyway"), std::string::npos)
      << editor->message();
  // The comparison is exact, so the order of the faults counts too: the number of pieces first,
  // then the solutions.
  const std::vector<std::string> expected = {"2 pieces, outside the pack's 3 to 5", "more than one solution"};
  EXPECT_EQ(editor->lastFaults(), expected);
  // A change in between asks again.
  editor->Paint(5, 5, 4);
  // The board ends as it was, yet the two edits withdraw the consent given by the first press. The
  // next save therefore asks anew, and the one after it writes.
  editor->Paint(5, 5, 0);
  EXPECT_FALSE(editor->OnSave());
  EXPECT_TRUE(editor->OnSave());
  EXPECT_TRUE(Exists("1.json"));
  EXPECT_TRUE(log.Contains("Level saved with 2 faults: " + Path("1.json")));
}

TEST_F(EditorTest, AFailedWriteIsReportedAndThePlayDoesNotStart) {
  Write("blocker", "a file where the folder should be");
  // The level folder now names a plain file, so no file can be created beneath it. This has to be
  // set before Open, which hands the session to the scene builder.
  session->options.levelDir = Path("blocker");
  Open();
  Paint(kSoundLevel);
  EXPECT_FALSE(editor->OnSave());
  EXPECT_EQ(editor->message(), "Could not write 1.json (see the log); nothing was saved");
  EXPECT_TRUE(log.ContainsError("Cannot write level file"));
  // The painting still counts as unsaved after the failed write, and Play must stay in the editor
  // rather than start a level that is not on disk.
  EXPECT_TRUE(editor->dirty());
  Click("LevelEditor.OnPlay");
  Frames(2);
  EXPECT_EQ(engine.activeSceneName(), "Editor");
}

// A save killed inside its write leaves its temporary file in the level folder; the editor's next start
// removes it, and says so.
TEST_F(EditorTest, ASaveKilledPartWayLeavesATemporaryThatTheNextStartRemoves) {
  // Counts the leftovers by the start of their name, because the part after the dash varies from
  // the test's point of view.
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      n += e.path().filename().string().starts_with(".1.json.tmp-");
    return n;
  };
  // 128 plus the signal number is the usual way to report death by a signal, and SIGXFSZ is the
  // one sent when a write passes the file size limit. Both checks are fatal: without a leftover
  // file the cleaning below would have nothing to remove.
  ASSERT_EQ(test::KillInsideAWrite(Path("1.json")).status, 128 + SIGXFSZ);
  ASSERT_EQ(temporaries(), 1);
  // Hides the fixture's log of the same name, so the message is looked for among lines caught from
  // here on.
  CaptureLogSink log;
  Open();
  EXPECT_EQ(temporaries(), 0);
  EXPECT_TRUE(log.Contains("Removed 1 temporary file of unfinished writes from " + dir.Path()));
}

TEST_F(EditorTest, UnsavedChangesAskAgainBeforeTheyAreLeft) {
  Open();
  editor->Paint(0, 0, 2);
  // The first press leaves the level as it is and only asks; the same press repeated goes on to
  // level 2 and gives up the painted cell.
  editor->OnNext();
  EXPECT_EQ(editor->currentLevel(), 1);
  EXPECT_NE(editor->message().find("unsaved changes: press > again"), std::string::npos);
  editor->OnNext();
  EXPECT_EQ(editor->currentLevel(), 2);
}

// On every screen shape each control is on screen, big enough for a finger (the palette's swatches share the
// width and are only as wide as it allows), and off the boards, so painting reaches every cell.
TEST_F(EditorTest, ControlsFitEveryScreenAndLeaveTheBoardsFree) {
  for (const auto& [width, height] : {std::pair{1080, 1920}, {1080, 2400}, {1080, 1620}, {720, 1280}, {1200, 1600}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Both the backend and Screen must know the new size before Open builds the scene and runs the
    // frame that lays out the page.
    backend.SetScreenSize(width, height);
    Screen::Set(width, height);
    log.Clear();
    Open();
    EXPECT_FALSE(log.ContainsError("a control needs at least"));
    EXPECT_FALSE(log.ContainsError("sprite library"));
    // Pixels per page unit: the page keeps its full width on screens at least as tall as it, else its height.
    const float unit = height * 1080 >= width * 1920 ? width / 1080.0f : height / 1920.0f;
    // Each board's outline on screen: the corners of its top-left and bottom-right cells.
    std::vector<std::pair<Vec2, Vec2>> boards;
    for (const Board* board : {editor->mainBoard(), editor->storageBoard()}) {
      const Vec3 half{board->m_TileW * 0.5f, board->m_TileH * 0.5f, 0};
      const Vec3 first = board->GetTilePositionFromBoardPosition(0, 0, 0);
      const Vec3 last = board->GetTilePositionFromBoardPosition(board->m_Height - 1, board->m_Width - 1, 0);
      // World y grows upward while rows count downward, so the low corner pairs the first column's
      // x with the last row's y, and the high corner the other way round. Half a tile is added
      // because the positions are cell centres.
      boards.emplace_back(Camera::main()->WorldToScreenPoint({first.x - half.x, last.y - half.y, 0}),
                          Camera::main()->WorldToScreenPoint({last.x + half.x, first.y + half.y, 0}));
    }
    int buttons = 0;
    for (const Transform* child : scene().Find("Page")->transform().children()) {
      if (!child->gameObject().GetComponent<Button>()) continue;
      ++buttons;
      const std::string& id = child->gameObject().name();
      Vec2 c[4];
      // Corner 0 serves as the low corner and corner 2 as the high one, both in screen pixels, so
      // they compare directly with the screen size and the board outlines.
      child->gameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
      const bool swatch = id.starts_with("LevelEditor.OnColorSelect.");
      // On 1200 x 1600 the page is fitted by height: a unit is 1600 / 1920 = 0.83 pixels, so 120
      // units ask for 100 pixels and a swatch's 72 for 60. The half pixel allows for rounding.
      EXPECT_GE(c[2].x - c[0].x, (swatch ? 72 : 120) * unit - 0.5f) << id;
      EXPECT_GE(c[2].y - c[0].y, 120 * unit - 0.5f) << id;
      EXPECT_TRUE(c[0].x >= 0 && c[0].y >= 0 && c[2].x <= width && c[2].y <= height) << id;
      // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so a
      // control may touch a board's edge.
      for (const auto& [low, high] : boards)
        EXPECT_FALSE(c[0].x < high.x && c[2].x > low.x && c[0].y < high.y && c[2].y > low.y) << id << " covers a board";
    }
    // The swatches run from -1 to 12, which makes 14. The count also keeps the loop from passing
    // because it found no buttons.
    EXPECT_EQ(buttons, 14 + 14);  // the swatches and the other controls
  }
}

TEST_F(EditorTest, ThePointerPaintsAndClearsCellsAndIgnoresWhatIsNoCell) {
  Open();
  Click("LevelEditor.OnColorSelect.6");
  EXPECT_EQ(editor->selectedColor(), 6);
  PaintAt(2, 3);
  EXPECT_EQ(Cell(2, 3), 6);
  // A stroke paints every cell it crosses.
  backend.PressAtWorld(CellCentre(4, 0));
  Frames(1);
  // One frame per cell lets the editor see the pointer on each of them in turn.
  for (int c = 1; c <= 5; ++c) {
    backend.MoveToWorld(CellCentre(4, c));
    Frames(1);
  }
  backend.ReleaseAtWorld(CellCentre(4, 5));
  Frames(1);
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(Cell(4, c), 6) << c;
  // The secondary button clears.
  backend.MoveToWorld(CellCentre(4, 2));
  // The pointer is moved onto the cell first, since the secondary press carries no position of its
  // own.
  backend.PressSecondary();
  Frames(1);
  backend.ReleaseSecondary();
  Frames(1);
  EXPECT_EQ(Cell(4, 2), 0);
  EXPECT_EQ(Cell(4, 3), 6);
  // Off the board and on a button nothing is painted; the obstacle swatch paints obstacles.
  const Board& board = *editor->mainBoard();
  // Half a unit to the left of and above the board's top-left corner, so the press falls on no
  // cell.
  backend.PressAtWorld(board.m_TopLeftPos + Vec3{-0.5f, 0.5f, 0});
  Frames(1);
  backend.Release();
  Frames(1);
  Click("LevelEditor.OnColorSelect.-1");
  EXPECT_EQ(editor->selectedColor(), -1);
  PaintAt(0, 0);
  EXPECT_EQ(Cell(0, 0), -1);
  int painted = 0;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 20; ++c) painted += Cell(r, c) != 0;
  // One cell at (2,3), six from the stroke less the one cleared, and one obstacle: 1 + 6 - 1 + 1 =
  // 7. A cell painted by the press off the board or by a click on a swatch would raise the count.
  EXPECT_EQ(painted, 7);
}

TEST_F(EditorTest, CutPiecesLieOnTheStorageBoardAndCanBeMovedAboutIt) {
  Open();
  Paint(kSoundLevel);
  Click("LevelEditor.SpawnBlock");
  ASSERT_EQ(editor->pieces().size(), 3u);
  for (const EditorPiece& p : editor->pieces()) EXPECT_TRUE(p.onStorage);

  // Carry a piece to the storage board's top-left corner; its corner lands exactly on the cell.
  const EditorPiece& piece = editor->pieces()[0];
  // Piece and block are references into the editor's live state, so the checks below see each
  // move. They must not be used after OnDraw, which empties the list of pieces.
  Block& block = *piece.block;
  Board& storage = *editor->storageBoard();
  const Vec3 grip = block.transform().position() + Vec3{0, 0.2f, 0};
  // Makes sure the press will land on the piece; otherwise the drag would move nothing and the
  // later checks would mislead.
  ASSERT_LT(block.DistanceToPoint(grip), 0.45f);
  // Taking away the offset of the piece's own top-left corner gives the position that puts this
  // corner on the board's. The extra 0.05 to the right and down is a deliberate miss: the corner
  // must end within 0.0001 of the cell, so the drop has to snap.
  const Vec3 target = storage.m_TopLeftPos - block.m_TopLeftDelta + Vec3{0.05f, -0.05f, 0};
  backend.PressAtWorld(grip);
  Frames(1);
  backend.MoveToWorld(target + Vec3{0, 0.2f, 0});
  Frames(1);
  backend.ReleaseAtWorld(target + Vec3{0, 0.2f, 0});
  Frames(1);
  EXPECT_TRUE(piece.onStorage);
  EXPECT_EQ(piece.at, (GridPos{0, 0}));
  const Vec3 corner = block.GetTopLeftPos();
  EXPECT_NEAR(corner.x, storage.m_TopLeftPos.x, 1e-4);
  EXPECT_NEAR(corner.y, storage.m_TopLeftPos.y, 1e-4);

  // Dropped onto another piece, it stays where it was let go and is off the board.
  const EditorPiece& other = editor->pieces()[1];
  const Vec3 onOther = other.block->transform().position();
  // The grip is worked out again because the piece has moved. The same 0.2 is added at the press
  // and at the release, so the piece's position ends on that of the other piece.
  backend.PressAtWorld(block.transform().position() + Vec3{0, 0.2f, 0});
  Frames(1);
  backend.ReleaseAtWorld(onOther + Vec3{0, 0.2f, 0});
  Frames(1);
  EXPECT_FALSE(piece.onStorage);
  EXPECT_TRUE(other.onStorage);

  Click("LevelEditor.OnDraw");
  EXPECT_EQ(editor->action(), EditorAction::DRAW);
  EXPECT_TRUE(editor->pieces().empty());
}

TEST_F(EditorTest, ALevelPaintedWithThePointerIsCheckedSavedUnderItsGameNameAndWonByABot) {
  // The address counts from zero and the editor's level number from one, so this level is 5 in the
  // editor and 4 in the file name and in the game.
  session->options.level = LevelAddress{0, 0, 4};  // Classic A, level 5
  Open();
  for (std::size_t r = 0; r < kSoundLevel.size(); ++r)
    for (std::size_t c = 0; c < kSoundLevel[r].size(); ++c) {
      Click("LevelEditor.OnColorSelect." + std::to_string(kSoundLevel[r][c]));
      PaintAt(static_cast<int>(r), static_cast<int>(c));
    }
  Click("LevelEditor.OnCheck");
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(editor->lastFaults().empty()) << editor->lastFaults().front();
  EXPECT_EQ(editor->message(), "The level passes every check");
  Click("LevelEditor.OnSaveGame");
  ASSERT_TRUE(Exists("0-0-4.json")) << editor->message();
  std::string text;
  LevelInfo saved;
  std::vector<std::string> faults;
  ASSERT_TRUE(ReadText(Path("0-0-4.json"), text) && ParseLevel(text, saved, faults));
  EXPECT_EQ(saved.m_Pack, 0);
  EXPECT_EQ(saved.m_ID, 4);

  Click("LevelEditor.OnPlay");
  Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "PlayScene");
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->level(), 4);
  ASSERT_EQ(game->levelInfo(), saved);  // the editor's file, not the packaged level of that name
  ASSERT_EQ(game->blocks().size(), 3u);
  test::PlayToTheWin(backend, engine, *game);
  EXPECT_TRUE(game->state().IsFull());
  EXPECT_EQ(PlayerProfile::Instance(), nullptr);  // an author's test play earns the player nothing

  // After the win the editor comes back on the level it played.
  ASSERT_TRUE(engine.RunUntil([&] { return engine.activeSceneName() == "Editor"; }, 600));
  Frames(1);
  // The earlier pointer belongs to the editor scene that was left for the play, so it must be
  // fetched again before use.
  editor = LevelEditor::Instance();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->currentLevel(), 5);
  EXPECT_EQ(Cell(1, 0), 3);
  EXPECT_EQ(Cell(0, 5), -1);
}

// The editor keeps its hands off the player's progress, not off the player's switches: its controls click and
// its test play sounds and plays music only as they allow.
TEST_F(EditorTest, TheEditorAndItsTestPlayFollowThePlayersSoundAndMusicSwitches) {
  test::TestSound audio;
  GameSounds::SetMusic(&audio.set.music);
  for (const int on : {0, 1}) {
    SCOPED_TRACE(on);
    // Written before Open, so the scene starts with the switches already in place. The store
    // belongs to the fixture and stays in use through the SetUp at the end of the round.
    m_Store.SetInt("Sound", on);
    m_Store.SetInt("Music", on);
    session->options.level = LevelAddress{0, 0, 4};
    Open();
    Frames(2);  // the sound manager takes the run's sounds
    Paint(kSoundLevel);
    // The mixer's counter keeps running across rounds, so the difference is compared: 0 new sounds
    // with the switch off, exactly 1 with it on.
    std::uint64_t before = audio.mixer.oneShotsRequested();
    Click("LevelEditor.OnColorSelect.1");
    EXPECT_EQ(audio.mixer.oneShotsRequested() - before, static_cast<std::uint64_t>(on)) << "the click";

    Click("LevelEditor.OnPlay");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "PlayScene");
    GameManager* game = GameManager::Instance();
    ASSERT_FALSE(game->blocks().empty());
    before = audio.mixer.oneShotsRequested();
    backend.PressAtWorld(game->blocks()[0]->Center());
    Frames(1);
    EXPECT_EQ(audio.mixer.oneShotsRequested() - before, static_cast<std::uint64_t>(on)) << "the pick-up";
    backend.ReleaseAtWorld(game->blocks()[0]->Center());
    Frames(1);
    EXPECT_EQ(audio.mixer.musicRequested() != nullptr, on == 1) << "the music";
    // Clears the requested music, so the next round cannot mistake this round's track for its own.
    audio.mixer.PlayMusic(nullptr);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace pim
