// Building the state report from the scene: the game's fields first, then each state reporter's.
#include "app/state_report.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/state_reporter.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "progress/player_profile.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"
#include "rules/level_address.h"

namespace pim {
namespace {

// Active objects in scene order, parents before their children.
void Walk(GameObject& object, std::vector<GameObject*>& out) {
  // Returning here drops the whole subtree, so nothing beneath a hidden popup reaches the list
  // that DescribeState scans for buttons and reporters.
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) Walk(child->gameObject(), out);
}

// Halves round away from zero: 10.5 gives 11 and -0.5 gives -1.
long Pixel(float v) { return std::lround(v); }

// An axis-aligned box in screen pixels, y up.
struct Box {
  float x0, y0, x1, y1;
  // Boxes that don't meet give an inverted box, not a clamped one: x 0..10 with x 20..30 gives x0
  // = 20, x1 = 10. Further cuts only raise x0 and lower x1, so it stays empty and AddButton need
  // test only once, after the last cut.
  Box Intersect(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Takes the extremes of all four corners, so a turned or mirrored rect still gets an upright box
// around it, larger than the rect itself when it is tilted.
Box BoundsOf(const RectTransform& rect, const RectF& local) {
  Vec2 corners[4];
  rect.GetWorldCorners(local, corners);
  // Starts from a real corner; starting from zeros would stretch every box to the screen's origin.
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
  return b;
}

// The alpha the canvas groups above an object leave it.
float SubtreeAlpha(const GameObject& object) {
  // Factors multiply from the object itself up to the root: two groups at 0.5 leave 0.25, and a
  // single zero hides everything below it.
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // A disabled element does not fade what is under it, so only enabled ones count.
      if (const auto* e = dynamic_cast<const UIElement*>(c.get()); e && e->isActiveAndEnabled()) alpha *= e->SubtreeAlpha();
    }
  }
  return alpha;
}

// The first label text and the first icon sprite beneath the button's own object.
void Caption(const GameObject& object, StateJson& out) {
  // Without a label, or with an empty one, the key is left out rather than written as an empty
  // string.
  if (const Label* label = object.GetComponentInChildren<Label>(); label && !label->text().empty()) out["label"] = label->text();
  // Starting at the children keeps the button's own background image from being taken for its
  // icon. Each child offers one image; if that has no sprite, the next child is tried.
  for (const Transform* child : object.transform().children()) {
    const UIImage* icon = child->gameObject().GetComponentInChildren<UIImage>();
    if (icon && icon->sprite) {
      out["icon"] = icon->sprite->name;
      break;
    }
  }
}

// Flips y, so the box's upper edge y1 becomes the top: on a screen 1920 high, y 100..300 gives y =
// 1620, h = 200. Position and size are rounded separately, so x + w can differ by a pixel from the
// rounded right edge.
StateJson RectJson(const Box& b, int screenHeight) {
  return {{"x", Pixel(b.x0)}, {"y", Pixel(static_cast<float>(screenHeight) - b.y1)}, {"w", Pixel(b.x1 - b.x0)}, {"h", Pixel(b.y1 - b.y0)}};
}

// Climbs from the hit object to the root, so a hit on a button's label or icon counts as the
// button. A null hit is within nothing.
bool Within(const GameObject* hit, const GameObject& object) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

void AddButton(const Button& button, int width, int height, StateJson& buttons) {
  const RectTransform* rect = button.GetComponent<RectTransform>();
  if (!rect || !rect->canvas() || !rect->canvas()->isActiveAndEnabled()) return;
  // A button faded out completely is left out though still active; one partly through a fade is
  // reported.
  if (SubtreeAlpha(button.gameObject()) <= 0) return;
  // Where a finger hits it, which may reach past a small drawing.
  const Box box = BoundsOf(*rect, rect->TapRect());
  // Off the screen, or outside a scroll view's window onto its content, is not visible.
  Box seen = box.Intersect({0, 0, static_cast<float>(width), static_cast<float>(height)});
  // Begins at the parent, since a rect's own clipping applies to its children and not to itself.
  // Nested clipping areas all cut in turn.
  for (const RectTransform* r = rect->parentRect(); r; r = r->parentRect()) {
    if (r->clipChildren) seen = seen.Intersect(BoundsOf(*r, r->rect()));
  }
  // This comes before the middle is worked out, because an inverted box has no point worth
  // tapping.
  if (seen.Empty()) return;
  // Only the visible part: a bot aiming at the middle of a half-hidden tile must hit the tile.
  StateJson entry;
  // The object's name stands in for a missing id, so buttons without ids whose objects share a
  // name share an id in the report.
  entry["id"] = button.id.empty() ? button.gameObject().name() : button.id;
  Caption(button.gameObject(), entry);
  entry["rect"] = RectJson(seen, height);
  entry["interactable"] = button.IsInteractable();
  constexpr float kPart = 0.5f;
  // Compares the cut box with the full one, forgiving half a pixel of rounding: of a 200-pixel
  // width, 199.7 seen is not clipped, 199.4 is.
  entry["clipped"] = seen.x1 - seen.x0 < box.x1 - box.x0 - kPart || seen.y1 - seen.y0 < box.y1 - box.y0 - kPart;
  // A tap in the middle of what is seen reaches something else first: a popup's backdrop, a card.
  const Vec2 middle{(seen.x0 + seen.x1) / 2, (seen.y0 + seen.y1) / 2};
  // The raycast takes the y-up point as it is; only the reported rect is flipped. If nothing is
  // hit, the button counts as covered.
  entry["covered"] = !Within(EventSystem::RaycastAll(middle), button.gameObject());
  buttons.push_back(std::move(entry));
}

// The screen box of every cell of a board (obstacles too), or of the cells of the pieces in storage.
void AddAreas(const GameManager& game, const Camera& camera, int height, StateJson& report) {
  // Until the first cell is added the box holds only zeros, which must not be merged in; this flag
  // makes the first cell replace it.
  bool any = false;
  Box box{};
  auto add = [&](Vec3 centre, float w, float h) {
    const Vec2 lo = camera.WorldToScreenPoint({centre.x - w / 2, centre.y - h / 2, 0});
    const Vec2 hi = camera.WorldToScreenPoint({centre.x + w / 2, centre.y + h / 2, 0});
    const Box b{lo.x, lo.y, hi.x, hi.y};
    box = any ? Box{std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)} : b;
    any = true;
  };
  // The caller must have checked that the level is loaded and the board exists.
  const Board& board = *game.mainBoard();
  // Any cell other than 0 widens the box, whereas the "board" list in DescribeState takes only
  // cells above 0.
  for (int r = 0; r < board.m_Height; ++r)
    for (int c = 0; c < board.m_Width; ++c)
      if (board.map().at(r, c) != 0) add(board.GetTilePositionFromBoardPosition(r, c, 0), board.m_TileW, board.m_TileH);
  report["areas"]["board"] = any ? RectJson(box, height) : StateJson();
  // Clearing the flag is enough to start the second box, as its first cell overwrites the old one.
  any = false;
  for (int i = 0; i < game.pieceCount(); ++i) {
    if (game.state().piece(i).spot != PieceSpot::Storage) continue;
    const Block& block = *game.blocks()[static_cast<std::size_t>(i)];
    // Tile sizes are unscaled while the tiles' positions already include the block's scale, so the
    // size is multiplied here: a width of 1.28 at scale 0.5 covers 0.64. The x scale serves both
    // directions.
    const float scale = block.transform().localScale().x;
    for (int r = 0; r < block.m_Tile.rows(); ++r)
      for (int c = 0; c < block.m_Tile.cols(); ++c)
        if (const Tile* t = block.m_Tile.at(r, c)) add(t->transform().position(), block.m_TileW * scale, block.m_TileH * scale);
  }
  report["areas"]["storage"] = any ? RectJson(box, height) : StateJson();
}

}  // namespace

std::string DescribeState(const Scene& scene, int screenWidth, int screenHeight) {
  StateJson report;
  // Every key gets a value first, so readers find it even when its source is absent. The screen
  // and popups are not filled in by this function itself; that is left to the reporters at the
  // end.
  report["screen"] = nullptr;
  report["popups"] = StateJson::array();
  report["level"] = nullptr;
  report["coins"] = nullptr;
  report["stars"] = nullptr;
  report["switches"] = nullptr;

  const GameManager* game = scene.FindObjectOfType<GameManager>();
  if (game && game->levelLoaded()) report["level"] = LevelAddress{game->group(), game->pack(), game->level()}.ToString();
  if (const PlayerProfile* profile = scene.FindObjectOfType<PlayerProfile>()) {
    report["coins"] = profile->GetCoin();
    report["stars"] = profile->GetStar();
    report["switches"] = {{"sound", profile->GetSoundState() != 0},
                          {"music", profile->GetMusicState() != 0},
                          {"reminders", profile->GetNotiState() != 0}};
  }

  // Layout is brought up to date before any rect is read or any raycast made, so boxes and hits
  // agree with the present state of the canvases.
  for (const Canvas* canvas : Canvas::All()) canvas->UpdateLayout();
  // Gathered once and used twice, for the buttons and then for the reporters, both in scene order.
  std::vector<GameObject*> objects;
  for (GameObject* root : scene.RootObjects()) Walk(*root, objects);
  StateJson buttons = StateJson::array();
  for (GameObject* object : objects) {
    for (const auto& c : object->components()) {
      if (const auto* button = dynamic_cast<const Button*>(c.get()); button && button->isActiveAndEnabled())
        AddButton(*button, screenWidth, screenHeight, buttons);
    }
  }
  report["buttons"] = std::move(buttons);

  StateJson pieces = StateJson::array();
  const Camera* camera = Camera::main();
  // Without a loaded level or a camera to project through, the list stays an empty array, not
  // null.
  if (game && game->levelLoaded() && camera) {
    for (int i = 0; i < game->pieceCount(); ++i) {
      const GameManager::PieceView piece = game->pieceView(i);
      const Vec2 at = camera->WorldToScreenPoint(piece.center);
      pieces.push_back({{"color", piece.color},
                        {"centre", {{"x", Pixel(at.x)}, {"y", Pixel(static_cast<float>(screenHeight) - at.y)}}},
                        {"placed", piece.placed}});
    }
  }
  report["pieces"] = std::move(pieces);

  // Where the board's playable cells are, as a finger would aim at them; which piece goes where stays unsaid.
  StateJson board = StateJson::array();
  if (game && camera && game->levelLoaded() && game->mainBoard()) {
    const Board& b = *game->mainBoard();
    for (int r = 0; r < b.map().rows(); ++r) {
      for (int c = 0; c < b.map().cols(); ++c) {
        // Skips both empty cells and obstacles.
        if (b.map().at(r, c) <= 0) continue;
        const Vec2 at = camera->WorldToScreenPoint(b.GetTilePositionFromBoardPosition(r, c, 0));
        board.push_back({{"x", Pixel(at.x)}, {"y", Pixel(static_cast<float>(screenHeight) - at.y)}});
      }
    }
  }
  report["board"] = std::move(board);
  // Must come before AddAreas, which writes into this object; set afterwards, it would wipe the
  // boxes.
  report["areas"] = {{"board", nullptr}, {"storage", nullptr}};
  if (game && camera && game->levelLoaded() && game->mainBoard()) AddAreas(*game, *camera, screenHeight, report);

  // Reporters run last, so what they write replaces the defaults above and is not overwritten by
  // the game's own fields.
  for (GameObject* object : objects) {
    for (const auto& c : object->components()) {
      if (const auto* reporter = dynamic_cast<const StateReporter*>(c.get()); reporter && c->isActiveAndEnabled())
        reporter->ReportState(report);
    }
  }
  return report.dump(2);
}

}  // namespace pim
