// The play controller's playing half: pick-up, drag, snap, completion, hint and restart.
#include <cmath>

#include "infra/yielders.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/tween/tween.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_manager.h"
#include "progress/player_profile.h"

namespace pim {
namespace {

// Turns pointer input into piece moves on each Update: a press lifts the nearest piece, a drag
// moves it while its shadow previews the landing cells, and a release places it or sends it home.
// m_State holds the logical spot of each piece and the block objects show it, so a move has to
// change both. A placement that fills the board starts the win coroutine, and m_Completing then
// blocks pick-ups, hints and restarts. That coroutine compares m_LevelSerial after its waits, so
// it ends quietly if the level has changed.
constexpr float kPickUpRange = 2.0f;
constexpr float kPickedZ = -1.0f;
constexpr float kDragZ = -4.0f;
constexpr float kFingerGap = 1.0f;  // the piece floats this far above the finger
// A lifted piece grows to board size, and a snapped one settles onto its cells, over a few frames.
constexpr float kLiftSeconds = 0.08f;
constexpr float kSettleSeconds = 0.12f;

// Without an event system the pointer counts as not over the UI, so pieces can still be picked up.
bool PointerOverUi() {
  EventSystem* ui = EventSystem::current();
  return ui && ui->IsPointerOverGameObject();
}

}  // namespace

void GameManager::Update() {
  HandlePointer();
  if (m_DevMode && !m_Covered && Input::GetKeyDown(Key::F)) StartCoroutine(OnLevelCompleted());
}

// A finger still on the glass when the game goes to the background never sends its release.
void GameManager::OnApplicationFocus(bool focused) {
  if (!focused) CancelDrag();
}

void GameManager::HandlePointer() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());

  // Once the board is full the pieces are breaking up; none can be picked up again.
  if (Input::GetMouseButtonDown() && m_Loaded && !m_IsMoving && !m_Completing && !PointerOverUi()) {
    // The comparison is strict, so of two equally near pieces the lower index wins. A press 2
    // units or more from every piece lifts nothing.
    float best = 1000;
    int nearest = -1;
    for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
      const float d = m_BlockList[i]->DistanceToPoint(world);
      if (d < best) {
        best = d;
        nearest = static_cast<int>(i);
      }
    }
    if (nearest >= 0 && best < kPickUpRange) PickUp(nearest);
  }

  // This also runs in the frame of the pick-up, and before the release test below, so a drop is
  // judged from the pointer's latest position.
  if (m_IsMoving && m_SelectedBlock) {
    m_SelectedBlock->transform().SetPosition({world.x, world.y + kFingerGap, kDragZ});
    UpdateSnap();
  }

  if (Input::GetMouseButtonUp() && m_IsMoving) {
    GameObject* go = m_SelectedBlock;
    if (Block* block = go ? go->GetComponent<Block>() : nullptr) block->ShowOuntline(false);
    // Cleared before the snap, because a piece that fills the board starts OnLevelCompleted, whose
    // CancelDrag could otherwise send that same piece home.
    m_IsMoving = false;
    if (go) TrySnapToMainBoard(go);
    m_SelectedBlock = nullptr;
  }
}

void GameManager::PickUp(int piece) {
  // If the state refuses the lift, nothing has been changed yet and no drag begins.
  if (!m_State.Lift(piece)) return;
  Block& block = *m_BlockList[static_cast<std::size_t>(piece)];
  events().PlayButtonClick();
  m_IsMoving = true;
  m_SelectedBlock = &block.gameObject();
  // A glide home or a settle still running would drag the piece away from the finger.
  Tweens::Kill(m_SelectedBlock);
  Transform& t = m_SelectedBlock->transform();
  const Vec3 p = t.position();
  t.SetPosition({p.x, p.y, kPickedZ});
  Tweens::Scale(m_SelectedBlock, Vec3::One(), kLiftSeconds).SetEase(Ease::OutQuad);
  block.ShowOuntline(true);
}

// Ends a drag without trying to snap. It does nothing when no piece is held, so restart and
// completion can call it unconditionally.
void GameManager::CancelDrag() {
  if (!m_IsMoving) return;
  if (Block* block = m_SelectedBlock ? m_SelectedBlock->GetComponent<Block>() : nullptr) {
    block->ShowOuntline(false);
    if (block->shadow) block->shadow->SetActive(false);
    // Kill has to come before SendToStartPos, or it would stop the glide home as well.
    Tweens::Kill(m_SelectedBlock);
    block->SendToStartPos();
  }
  m_State.Stow(m_State.lifted());
  m_IsMoving = false;
  m_SelectedBlock = nullptr;
}

// Matches by object identity; null or an object that is not a piece gives -1.
int GameManager::IndexOf(const GameObject* go) const {
  for (std::size_t i = 0; i < m_BlockList.size(); ++i)
    if (&m_BlockList[i]->gameObject() == go) return static_cast<int>(i);
  return -1;
}

GameManager::SnapTarget GameManager::GetSnapTarget(int piece) const {
  SnapTarget target;
  if (piece < 0 || piece >= static_cast<int>(m_BlockList.size())) return target;
  const Block& block = *m_BlockList[static_cast<std::size_t>(piece)];
  const PlaySnap snap = SnapFor(m_State, *m_MainBoard, piece, block.GetTopLeftPos());
  target.row = snap.at.row;
  target.col = snap.at.col;
  target.fits = snap.fits;
  target.position = m_Area.BoardPositionOf(block, snap.at);
  return target;
}

void GameManager::UpdateSnap() {
  const int piece = m_State.lifted();
  if (piece < 0) return;
  Block& block = *m_BlockList[static_cast<std::size_t>(piece)];
  if (!block.shadow) return;
  const SnapTarget target = GetSnapTarget(piece);
  // When the piece does not fit, the shadow is hidden and keeps its last position until a fit
  // moves it again.
  block.shadow->SetActive(target.fits);
  if (target.fits) block.shadow->transform().SetPosition(target.position);
}

void GameManager::TrySnapToMainBoard(GameObject* go) {
  const int piece = IndexOf(go);
  if (piece < 0 || m_Completing) return;
  Block& block = *m_BlockList[static_cast<std::size_t>(piece)];
  Tweens::Kill(go);
  const SnapTarget target = GetSnapTarget(piece);
  if (!target.fits) {
    m_State.Stow(piece);
    if (block.shadow) block.shadow->SetActive(false);
    block.SendToStartPos();
    events().PlayReleaseBlock();
    return;
  }
  m_State.Place(piece, {target.row, target.col});
  // The piece keeps board size and eases the last bit of the way onto its cells.
  Transform& t = go->transform();
  // The lift tween was killed above and may have stopped partway, so full size is set outright.
  t.SetLocalScale(1.0f);
  // Depth changes at once, which leaves only x and y to ease.
  t.SetPosition({t.position().x, t.position().y, target.position.z});
  Tweens::Move(go, target.position, kSettleSeconds).SetEase(Ease::OutBack);
  // Place has already recorded this piece, so the test includes it.
  if (m_State.IsFull()) {
    events().PlayBoardFulfilled();
    StartCoroutine(OnLevelCompleted());
  }
  if (block.shadow) block.shadow->SetActive(false);
  events().PlaySnapOnBoard();
}

Coroutine GameManager::OnLevelCompleted() {
  if (!m_Loaded || m_Completing) co_return;  // one win per loaded level
  m_Completing = true;
  CancelDrag();
  const std::uint32_t serial = m_LevelSerial;
  PlayerProfile* profile = PlayerProfile::Instance();
  newLevel = m_Level >= (profile ? profile->GetCompletedLevels(m_Group, m_Pack) : 0);
  // The win is the player's the moment the board is full: stored now, before the glow shows it.
  if (profile) profile->OnLevelComplete(m_Group, m_Pack, m_Level);

  for (int k = -11; k <= 19; k += 2) {
    bool lit = false;
    for (int r = 0; r < m_State.board().m_Height; ++r) {
      for (std::size_t i = 0; i < m_BlockList.size(); ++i) {
        const PlayPiece& p = m_State.piece(static_cast<int>(i));
        if (p.spot != PieceSpot::Board) continue;
        lit |= m_BlockList[i]->Glow(r, r + k, p.at);
        lit |= m_BlockList[i]->Glow(r, r + k + 1, p.at);
      }
    }
    if (lit) {
      co_await Yielders::Get(0.05f);
      if (serial != m_LevelSerial) co_return;  // the level was released meanwhile
    }
  }
  co_await Yielders::Get(0.3f);
  if (serial != m_LevelSerial) co_return;

  for (Block* block : m_BlockList) {
    if (block->hint) block->hint->gameObject().SetActive(false);
    block->Drop();
  }
  m_Dropped = true;
  StartCoroutine(DoAfterSeconds(1.0f, [this, serial] {
    if (serial == m_LevelSerial) events().ShowResult();
  }));
  if (m_Group == 0) events().LogEventWinLevel(m_Pack, m_Level);
}

bool GameManager::HintAvailable() const { return m_Loaded && !m_Completing && m_State.NextHint() >= 0; }

// Repeats the availability test itself, because NextHint may be negative and would then be no
// index into m_BlockList.
bool GameManager::OnHint() {
  if (!HintAvailable()) return false;
  const int piece = m_State.Hint();
  Block* ghost = m_BlockList[static_cast<std::size_t>(piece)]->hint;
  ghost->gameObject().SetActive(true);
  ghost->DoHint();
  return true;
}

void GameManager::OnRestart() {
  if (!m_Loaded || m_Completing) return;
  CancelDrag();
  // The pieces go home; the ghosts of hints bought on this level stay until it is left.
  m_State.Restart();
  for (Block* block : m_BlockList) {
    if (block->shadow) block->shadow->SetActive(false);
    Tweens::Kill(&block->gameObject());
    block->SendToStartPos();
  }
}

// The index is not checked here, so callers must keep it within the block list.
GameManager::PieceView GameManager::pieceView(int i) const {
  const PlayPiece& p = m_State.piece(i);
  return {p.color, p.spot == PieceSpot::Board, m_BlockList[static_cast<std::size_t>(i)]->Center()};
}

}  // namespace pim
