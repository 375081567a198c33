// The editor scene: a page of 1080 × 1920 reference units laid over a world view of 12.2 × 21.7 units, so
// the buttons sit in the bands above, between and below the two boards on every screen shape.
#include "scene/editor_scene.h"

#include <algorithm>
#include <string>

#include "art/game_font.h"
#include "art/game_style.h"
#include "art/palette.h"
#include "editor/level_editor.h"
#include "editor/level_painting.h"
#include "editor/painting_view.h"
#include "infra/event_manager.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_image.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "puzzle/game_manager.h"
#include "scene/play_scene.h"
#include "scene/tool_sound.h"

namespace pim {
namespace {

constexpr float kPageWidth = 1080, kPageHeight = 1920;
constexpr float kViewHalfWidth = 6.1f;  // the 30-column storage board is 11.6 units wide
constexpr float kViewHalfHeight = kViewHalfWidth * kPageHeight / kPageWidth;
// The bands between the boards, in page units from the top: the painting board covers 363 to 938 and the
// storage board 1230 to 1575.
constexpr float kTopRowY = 72, kPaletteY = 1002, kToolsY = 1145, kBottomRow1Y = 1662, kBottomRow2Y = 1800;
constexpr float kRowHeight = 120;
constexpr float kSwatchArt = 68;

const Sprite* Art(const std::string& name) { return SpriteLibrary::Contains(name) ? SpriteLibrary::Get(name) : nullptr; }

// Frames the page's world on every screen shape: tall screens see its full width, others its full height,
// as the page's canvas does.
class PageView : public Component {
 public:
  void Awake() override { Fit(); }
  void OnScreenResize(int, int) override { Fit(); }

 private:
  void Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float aspect = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width()));
    camera->orthographicSize = aspect >= kPageHeight / kPageWidth ? kViewHalfWidth * aspect : kViewHalfHeight;
  }
};

// The game's style in a tool's sizes: the status line holds a check's fault list, the labels stay on the
// narrow buttons.
UIStyle EditorStyle() {
  UIStyle style = WithClick(GameStyle());
  // A tool's dense page, made for a mouse: its controls are drawn as large as they take taps.
  style.minControlSide = kRowHeight;
  style.caption = 26;
  style.body = 48;
  style.button = 40;
  return style;
}

// The page is measured from its top-left corner with y down, each rect by its centre.
Layout From(Vec2 centre, Vec2 size) { return Layout::CentreAt(Anchor::TopLeft, {centre.x, -centre.y}, size); }

RectTransform* RectOf(Component* c) { return c->gameObject().GetComponent<RectTransform>(); }

// A click reaches the editor of the scene, when there is one.
template <class Click>
Button* ToEditor(Button* button, Click onClick) {
  button->onClick.AddListener([onClick] {
    if (LevelEditor* editor = LevelEditor::Instance()) onClick(*editor);
  });
  return button;
}

// A button whose id names the editor's handler.
template <class Click>
Button* AddEditorButton(UIBuilder& ui, RectTransform* page, const std::string& handler, const std::string& label,
                        const char* face, Vec2 centre, float width, Click onClick) {
  return ToEditor(ui.AddButton(page, "LevelEditor." + handler, label, From(centre, {width, kRowHeight}), face), onClick);
}

// The palette row: the eraser, the twelve piece colours and the obstacle, in that order.
constexpr int kSwatches = kLastPaintValue + 2;
// Fourteen swatches share the page's width, so each is narrower than the 120 units a control takes elsewhere.
constexpr float kSwatchPitch = 75, kSwatchWidth = 72;
int SwatchValue(int index) { return index == kSwatches - 1 ? -1 : index; }

float SwatchX(int index) { return 540 + (static_cast<float>(index) - (kSwatches - 1) * 0.5f) * kSwatchPitch; }

// Keeps a marker under the swatch of the colour being painted with.
class SwatchMarker : public Component {
 public:
  RectTransform* marker = nullptr;
  float y = 0;
  void Update() override {
    LevelEditor* editor = LevelEditor::Instance();
    if (!editor || !marker) return;
    const int index = editor->selectedColor() < 0 ? kSwatches - 1 : editor->selectedColor();
    marker->anchoredPosition = {SwatchX(index), -y};
  }
};

// In a test play: the back key, or the end of a won level, returns to the editor.
class BackToEditor : public Component, public PlayEvents {
 public:
  void Update() override {
    if (Input::BackKeyDown()) Leave();
  }
  void ShowResult() override { Leave(); }

 private:
  void Leave() {
    if (Engine* engine = Engine::Current()) engine->LoadScene("Editor");
  }
};

void BuildCellVisuals(Scene& scene, PaintingView& view) {
  PaintingArt& art = view.m_Art;
  for (int i = 0; i < 24; ++i) art.tiles[static_cast<std::size_t>(i)] = Art("tile_" + std::to_string(i));
  art.cellUp = Art("cell_up");
  art.cellDown = Art("cell_down");
  art.obstacleUp = Art("obstacle_up");
  art.obstacleDown = Art("obstacle_down");
  GameObject* painting = scene.CreateObject("PaintingCells");
  view.m_Cells.Reset(LevelEditor::kPaintRows, LevelEditor::kPaintCols, nullptr);
  for (int r = 0; r < LevelEditor::kPaintRows; ++r)
    for (int c = 0; c < LevelEditor::kPaintCols; ++c) {
      GameObject* cell = scene.CreateObject("Cell " + std::to_string(r) + "," + std::to_string(c), &painting->transform());
      view.m_Cells.at(r, c) = cell->AddComponent<SpriteRenderer>(art.cellUp);
    }
  GameObject* storage = scene.CreateObject("StorageCells");
  for (int i = 0; i < LevelEditor::kStorageRows * LevelEditor::kStorageCols; ++i) {
    GameObject* cell = scene.CreateObject("Storage cell " + std::to_string(i), &storage->transform());
    view.m_StorageCells.push_back(cell->AddComponent<SpriteRenderer>(art.cellUp));
  }
}

void BuildTopBand(UIBuilder& ui, RectTransform* page, LevelEditor::Parts& parts) {
  AddEditorButton(ui, page, "OnBack", "<", "button_blue", {70, kTopRowY}, 120, [](LevelEditor& e) { e.OnBack(); });
  parts.levelText = ui.AddText(page, "", TextSize::Body, From({250, kTopRowY}, {220, 90}));
  AddEditorButton(ui, page, "OnNext", ">", "button_blue", {430, kTopRowY}, 120, [](LevelEditor& e) { e.OnNext(); });
  Button* pack = AddEditorButton(ui, page, "OnNextPack", "Pack", "button_orange", {760, kTopRowY}, 340,
                                 [](LevelEditor& e) { e.OnNextPack(); });
  parts.packText = pack->gameObject().GetComponentInChildren<Label>();
  Label* status = ui.AddText(page, "", TextSize::Caption, From({540, 252}, {1040, 216}), TextAlign::Left);
  status->valign = Label::VAlign::Top;
  parts.statusText = status;
}

void BuildPalette(UIBuilder& ui, RectTransform* page) {
  UIStyle style = ui.style();
  style.minControlSide = kSwatchWidth;
  UIBuilder palette(ui.scene(), style);
  for (int i = 0; i < kSwatches; ++i) {
    const int value = SwatchValue(i);
    const std::string art =
        value < 0 ? "obstacle_up" : value == 0 ? "cell_up" : "tile_" + std::to_string(2 * TileColourOf(value));
    // The face only catches the finger; the swatch shows its colour's own tile, above the marker.
    Button* swatch = palette.AddControl(page, "LevelEditor.OnColorSelect." + std::to_string(value),
                                        From({SwatchX(i), kPaletteY}, {kSwatchWidth, kRowHeight}), "white");
    swatch->targetGraphic->color = {1, 1, 1, 0};
    palette.AddIcon(RectOf(swatch), art.c_str(), Layout::At(Anchor::Top, {0, -14}, {kSwatchArt, kSwatchArt}));
    ToEditor(swatch, [value](LevelEditor& e) { e.OnColorSelect(value); });
  }
  constexpr float kMarkerY = kPaletteY + 38;
  UIImage* bar = ui.AddImage(page, "white", From({SwatchX(1), kMarkerY}, {kSwatchArt - 16, 8}), Palette::kGold);
  bar->gameObject().SetName("SwatchMarker");
  auto* follow = bar->gameObject().AddComponent<SwatchMarker>();
  follow->marker = RectOf(bar);
  follow->y = kMarkerY;
}

void BuildTools(UIBuilder& ui, RectTransform* page, LevelEditor::Parts& parts) {
  Button* colour = ui.AddControl(page, "LevelEditor.OnColorClick", From({95, kToolsY}, {kRowHeight, kRowHeight}),
                                 "button_round");
  ToEditor(colour, [](LevelEditor& e) { e.OnColorClick(); });
  parts.colorSelectButton = colour->gameObject().GetComponent<UIImage>();
  AddEditorButton(ui, page, "OnDraw", "Paint", "button_blue", {290, kToolsY}, 210, [](LevelEditor& e) { e.OnDraw(); });
  AddEditorButton(ui, page, "SpawnBlock", "Cut", "button_blue", {520, kToolsY}, 210, [](LevelEditor& e) { e.SpawnBlock(); });
  AddEditorButton(ui, page, "OnCheck", "Check", "button_orange", {750, kToolsY}, 210, [](LevelEditor& e) { e.OnCheck(); });
  AddEditorButton(ui, page, "OnPlay", "Play", "button_green", {965, kToolsY}, 190, [](LevelEditor& e) { e.OnPlay(); });
}

void BuildBottomBand(UIBuilder& ui, RectTransform* page) {
  AddEditorButton(ui, page, "OnSave", "Save", "button_green", {145, kBottomRow1Y}, 250, [](LevelEditor& e) { e.OnSave(); });
  AddEditorButton(ui, page, "Save", "Save P-L", "button_green", {410, kBottomRow1Y}, 250, [](LevelEditor& e) { e.Save(); });
  AddEditorButton(ui, page, "OnSaveGame", "Save G-P-L", "button_green", {675, kBottomRow1Y}, 250,
                  [](LevelEditor& e) { e.OnSaveGame(); });
  AddEditorButton(ui, page, "LoadCurrentLevel", "Reload", "button_grey", {940, kBottomRow1Y}, 250,
                  [](LevelEditor& e) { e.LoadCurrentLevel(); });
  AddEditorButton(ui, page, "LoadLevel", "Open number", "button_grey", {275, kBottomRow2Y}, 380,
                  [](LevelEditor& e) { e.LoadLevel(e.currentLevel()); });
  AddEditorButton(ui, page, "OnOpenGameLevel", "Open G-P-L", "button_grey", {805, kBottomRow2Y}, 380,
                  [](LevelEditor& e) { e.OnOpenGameLevel(); });
}

void StartTestPlay(const std::shared_ptr<EditorSession>& session, int group, int pack, int level) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (LevelEditor* editor = LevelEditor::Instance()) session->options.prefix = editor->prefix();
  session->options.level = LevelAddress{group, pack, level};
  PlayOptions play;
  play.level = LevelAddress{group, pack, level};
  play.recordProgress = false;
  engine->RegisterScene("PlayScene", [play](Scene& scene) {
    BuildPlayScene(scene, play);
    auto* back = scene.CreateObject("BackToEditor")->AddComponent<BackToEditor>();
    // The editor takes the result's place: a won level goes back to it instead of on to the next.
    if (GameManager* game = scene.FindObjectOfType<GameManager>()) {
      game->listeners().Subscribe(back, PlayListenerOrder::Result);
    }
  });
  engine->LoadScene("PlayScene");
}

}  // namespace

void BuildEditorScene(Scene& scene, const std::shared_ptr<EditorSession>& session) {
  scene.BeginBuild();
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Palette::kBackgroundBottom;
  cam->AddComponent<PageView>();

  GameObject* managers = scene.CreateObject("Managers");
  managers->AddComponent<EventManager>();
  managers->AddComponent<GameConfig>();
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  AddToolSound(scene);
  UseGameFont();

  Board* mainBoard = scene.CreateObject("MainBoard")->AddComponent<Board>();
  Board* storageBoard = scene.CreateObject("StorageBoard")->AddComponent<Board>();
  GameObject* editorObject = scene.CreateObject("LevelEditor");
  LevelEditor* editor = editorObject->AddComponent<LevelEditor>();
  PaintingView* view = editorObject->AddComponent<PaintingView>();
  BuildCellVisuals(scene, *view);

  UIBuilder ui(scene, EditorStyle());
  RectTransform* root = ui.AddCanvas("Canvas");
  // The whole page stays on screen as the camera frames it, whichever way the screen is turned.
  root->gameObject().GetComponent<CanvasScaler>()->mode = CanvasScaler::Mode::Fit;
  RectTransform* page = ui.AddRect(root, "Page", Layout::At(Anchor::Center, {}, {kPageWidth, kPageHeight}));
  LevelEditor::Parts parts;
  BuildTopBand(ui, page, parts);
  BuildPalette(ui, page);
  BuildTools(ui, page, parts);
  BuildBottomBand(ui, page);

  PlayTemplates templates = PlayTemplates::Make();
  parts.tile = templates.tile;
  parts.block = templates.block;
  parts.mainBoard = mainBoard;
  parts.storageBoard = storageBoard;
  parts.view = view;
  parts.trisColors[0] = Palette::kBoardCell;
  for (int k = 1; k <= kLastPaintValue; ++k) parts.trisColors[static_cast<std::size_t>(k)] = Palette::Piece(k);
  parts.obstacleColor = Palette::kObstacle;
  editor->Wire(parts);
  editor->UseFolder(LevelFolder(session->options.levelDir));
  if (!session->options.prefix.empty()) editor->SetPrefix(session->options.prefix);
  if (const std::optional<LevelAddress>& at = session->options.level) editor->OpenGameLevelAtStart(*at);
  editor->PlayLevelsWith([session](int group, int pack, int level) { StartTestPlay(session, group, pack, level); });
  scene.EndBuild();
}

}  // namespace pim
