// The editor scene: a page of 1080 × 1920 reference units laid over a world view of 12.2 × 21.7 units, so
// the buttons sit in the bands above, between and below the two boards on every screen shape.
#include "scene/editor_scene.h"

#include <algorithm>
#include <string>

#include "art/game_font.h"
#include "art/palette.h"
#include "editor/level_editor.h"
#include "editor/level_painting.h"
#include "editor/painting_view.h"
#include "infra/event_manager.h"
#include "art/game_sounds.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "puzzle/board.h"
#include "puzzle/game_config.h"
#include "puzzle/game_manager.h"
#include "scene/advance_after_win.h"
#include "scene/play_scene.h"

namespace pim {
namespace {

constexpr float kPageWidth = 1080, kPageHeight = 1920;
constexpr float kViewHalfWidth = 6.1f;  // the 30-column storage board is 11.6 units wide
constexpr float kViewHalfHeight = kViewHalfWidth * kPageHeight / kPageWidth;
constexpr float kSwatchSize = 68;

const Sprite* Art(const std::string& name) { return SpriteLibrary::Contains(name) ? SpriteLibrary::Get(name) : nullptr; }

// A rect anchored at the page's top-left corner, placed by its centre in top-down units.
RectTransform* Place(Scene& scene, const std::string& name, Transform& parent, Vec2 centre, Vec2 size) {
  GameObject* o = scene.CreateObject(name, &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->anchoredPosition = {centre.x, -centre.y};
  rt->sizeDelta = size;
  return rt;
}

Label* AddLabel(Scene& scene, Transform& parent, const std::string& name, Vec2 centre, Vec2 size, float fontSize) {
  auto* label = Place(scene, name, parent, centre, size)->gameObject().AddComponent<Label>();
  label->fontSize = fontSize;
  label->color = Palette::kTextLight;
  label->shrinkToFit = true;
  return label;
}

template <class Click>
Button* AddButton(Scene& scene, Transform& parent, const char* face, const std::string& text, Vec2 centre, Vec2 size,
                  Click onClick) {
  RectTransform* rt = Place(scene, "Button " + text, parent, centre, size);
  auto* image = rt->gameObject().AddComponent<UIImage>();
  image->sprite = Art(face);
  if (image->sprite && image->sprite->border[0] > 0) image->type = UIImage::Type::Sliced;
  auto* button = rt->gameObject().AddComponent<Button>();
  button->onClick.AddListener([onClick] {
    GameSounds::Play(&SoundSet::buttonClick);
    if (LevelEditor* editor = LevelEditor::Instance()) onClick(*editor);
  });
  GameObject* textObject = scene.CreateObject("Text", &rt->transform());
  textObject->AddComponent<RectTransform>()->Stretch(10, 6, 10, 6);
  auto* label = textObject->AddComponent<Label>();
  label->SetText(text);
  label->fontSize = 38;
  label->color = Palette::kTextLight;
  label->shrinkToFit = true;
  label->shadow = true;
  label->shadowOffset = {0, -3};
  label->shadowColor = {0, 0, 0, 0.25f};
  return button;
}

// The palette row: the eraser, the twelve piece colours and the obstacle, in that order.
constexpr int kSwatches = kLastPaintValue + 2;
int SwatchValue(int index) { return index == kSwatches - 1 ? -1 : index; }

float SwatchX(int index) { return 540 + (static_cast<float>(index) - (kSwatches - 1) * 0.5f) * (kSwatchSize + 7); }

// Keeps a marker under the swatch of the colour being painted with.
class SwatchMarker : public Component {
 public:
  RectTransform* marker = nullptr;
  float y = 0;
  void Update() override {
    LevelEditor* editor = LevelEditor::Instance();
    if (!editor || !marker) return;
    const int index = editor->m_SelectedColor < 0 ? kSwatches - 1 : editor->m_SelectedColor;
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

void BuildTopBand(Scene& scene, Transform& page, LevelEditor& editor) {
  AddButton(scene, page, "button_blue", "<", {70, 58}, {110, 86}, [](LevelEditor& e) { e.OnBack(); });
  editor.m_LevelText = AddLabel(scene, page, "LevelText", {250, 58}, {230, 80}, 48);
  AddButton(scene, page, "button_blue", ">", {430, 58}, {110, 86}, [](LevelEditor& e) { e.OnNext(); });
  Button* pack = AddButton(scene, page, "button_orange", "Pack", {760, 58}, {340, 86}, [](LevelEditor& e) { e.OnNextPack(); });
  if (Transform* text = pack->transform().Find("Text")) editor.m_PackText = text->gameObject().GetComponent<Label>();
  Label* status = AddLabel(scene, page, "Status", {540, 234}, {1040, 254}, 26);
  status->align = TextAlign::Left;
  status->valign = Label::VAlign::Top;
  editor.m_StatusText = status;
}

void BuildMiddleBand(Scene& scene, Transform& page, LevelEditor& editor) {
  constexpr float kPaletteY = 990;
  for (int i = 0; i < kSwatches; ++i) {
    const int value = SwatchValue(i);
    const std::string sprite =
        value < 0 ? "obstacle_up" : value == 0 ? "cell_up" : "tile_" + std::to_string(2 * TileColourOf(value));
    RectTransform* rt = Place(scene, "Swatch " + std::to_string(value), page, {SwatchX(i), kPaletteY}, {kSwatchSize, kSwatchSize});
    auto* image = rt->gameObject().AddComponent<UIImage>();
    image->sprite = Art(sprite);
    image->preserveAspect = true;
    rt->gameObject().AddComponent<Button>()->onClick.AddListener([value] {
      if (LevelEditor* e = LevelEditor::Instance()) e->OnColorSelect(value);
    });
  }
  RectTransform* marker = Place(scene, "SwatchMarker", page, {SwatchX(1), kPaletteY + 48}, {kSwatchSize - 16, 8});
  auto* bar = marker->gameObject().AddComponent<UIImage>();
  bar->sprite = Art("white");
  bar->color = Palette::kGold;
  bar->raycastTarget = false;
  auto* follow = marker->gameObject().AddComponent<SwatchMarker>();
  follow->marker = marker;
  follow->y = kPaletteY + 48;

  constexpr float kToolsY = 1122;
  RectTransform* chosen = Place(scene, "ColorSelect", page, {95, kToolsY}, {96, 96});
  auto* chosenImage = chosen->gameObject().AddComponent<UIImage>();
  chosenImage->sprite = Art("button_round");
  if (chosenImage->sprite && chosenImage->sprite->border[0] > 0) chosenImage->type = UIImage::Type::Sliced;
  chosen->gameObject().AddComponent<Button>()->onClick.AddListener([] {
    if (LevelEditor* e = LevelEditor::Instance()) e->OnColorClick();
  });
  editor.m_ColorSelectButton = chosenImage;
  AddButton(scene, page, "button_blue", "Paint", {290, kToolsY}, {210, 86}, [](LevelEditor& e) { e.OnDraw(); });
  AddButton(scene, page, "button_blue", "Cut", {520, kToolsY}, {210, 86}, [](LevelEditor& e) { e.SpawnBlock(); });
  AddButton(scene, page, "button_orange", "Check", {750, kToolsY}, {210, 86}, [](LevelEditor& e) { e.OnCheck(); });
  AddButton(scene, page, "button_green", "Play", {965, kToolsY}, {190, 86}, [](LevelEditor& e) { e.OnPlay(); });
}

void BuildBottomBand(Scene& scene, Transform& page) {
  constexpr float kRow1 = 1680, kRow2 = 1800;
  AddButton(scene, page, "button_green", "Save", {145, kRow1}, {250, 96}, [](LevelEditor& e) { e.OnSave(); });
  AddButton(scene, page, "button_green", "Save P-L", {410, kRow1}, {250, 96}, [](LevelEditor& e) { e.Save(); });
  AddButton(scene, page, "button_green", "Save G-P-L", {675, kRow1}, {250, 96}, [](LevelEditor& e) { e.OnSaveGame(); });
  AddButton(scene, page, "button_grey", "Reload", {940, kRow1}, {250, 96}, [](LevelEditor& e) { e.LoadCurrentLevel(); });
  AddButton(scene, page, "button_grey", "Open number", {275, kRow2}, {380, 96},
            [](LevelEditor& e) { e.LoadLevel(e.m_CurrentLevel); });
  AddButton(scene, page, "button_grey", "Open G-P-L", {805, kRow2}, {380, 96}, [](LevelEditor& e) { e.OnOpenGameLevel(); });
}

void StartTestPlay(const std::shared_ptr<EditorSession>& session, int group, int pack, int level) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (LevelEditor* editor = LevelEditor::Instance()) session->options.prefix = editor->m_Prefix;
  session->options.level = LevelAddress{group, pack, level};
  PlayOptions play;
  play.level = LevelAddress{group, pack, level};
  play.recordProgress = false;
  engine->RegisterScene("PlayScene", [play](Scene& scene) {
    BuildPlayScene(scene, play);
    auto* back = scene.CreateObject("BackToEditor")->AddComponent<BackToEditor>();
    // The editor takes the result's place: a won level goes back to it instead of on to the next.
    if (GameManager* game = scene.FindObjectOfType<GameManager>()) {
      if (AdvanceAfterWin* advance = scene.FindObjectOfType<AdvanceAfterWin>()) game->listeners().Unsubscribe(advance);
      game->listeners().Subscribe(back, PlayListenerOrder::Result);
    }
  });
  engine->LoadScene("PlayScene");
}

}  // namespace

void BuildEditorScene(Scene& scene, const std::shared_ptr<EditorSession>& session) {
  scene.BeginBuild();
  const float aspect = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width()));
  const bool tall = aspect >= kPageHeight / kPageWidth;
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Palette::kBackgroundBottom;
  camera->orthographicSize = tall ? kViewHalfWidth * aspect : kViewHalfHeight;

  GameObject* managers = scene.CreateObject("Managers");
  managers->AddComponent<EventManager>();
  managers->AddComponent<GameConfig>();
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  UseGameFont();

  Board* mainBoard = scene.CreateObject("MainBoard")->AddComponent<Board>();
  Board* storageBoard = scene.CreateObject("StorageBoard")->AddComponent<Board>();
  GameObject* editorObject = scene.CreateObject("LevelEditor");
  LevelEditor* editor = editorObject->AddComponent<LevelEditor>();
  PaintingView* view = editorObject->AddComponent<PaintingView>();
  BuildCellVisuals(scene, *view);

  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  // Tall screens keep the page's full width, wide ones its full height, as the camera does.
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = tall ? 0.0f : 1.0f;
  root->AddComponent<Canvas>();
  GameObject* pageObject = scene.CreateObject("Page", &root->transform());
  pageObject->AddComponent<RectTransform>()->sizeDelta = {kPageWidth, kPageHeight};
  Transform& page = pageObject->transform();
  BuildTopBand(scene, page, *editor);
  BuildMiddleBand(scene, page, *editor);
  BuildBottomBand(scene, page);

  PlayTemplates templates = PlayTemplates::Make();
  editor->m_TileTemplate = templates.tile;
  editor->m_BlockTemplate = templates.block;
  editor->m_MainBoard = mainBoard;
  editor->m_StorageBoard = storageBoard;
  editor->m_View = view;
  editor->m_TrisColors[0] = Palette::kBoardCell;
  for (int k = 1; k <= kLastPaintValue; ++k) editor->m_TrisColors[static_cast<std::size_t>(k)] = Palette::Piece(k);
  editor->m_ObstacleColor = Palette::kObstacle;
  editor->m_Folder = LevelFolder(session->options.levelDir);
  if (!session->options.prefix.empty()) editor->SetPrefix(session->options.prefix);
  if (const std::optional<LevelAddress>& at = session->options.level) {
    editor->m_Group = at->group;
    editor->m_Pack = at->pack;
    editor->m_CurrentLevel = at->level + 1;
    editor->m_OpenGameLevelAtStart = true;
  }
  editor->m_PlayLevel = [session](int group, int pack, int level) { StartTestPlay(session, group, pack, level); };
  scene.EndBuild();
}

}  // namespace pim
