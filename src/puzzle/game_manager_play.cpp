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

constexpr float kPickUpRange = 2.0f;
constexpr float kPickedZ = -1.0f;
constexpr float kDragZ = -4.0f;
constexpr float kFingerGap = 1.0f;  // the piece floats this far above the finger

bool PointerOverUi() {
  EventSystem* ui = EventSystem::current();
  return ui && ui->IsPointerOverGameObject();
}

}  // namespace

int GameManager::RoundHalfToEven(float v) {
  const float lower = std::floor(v);
  const float rest = v - lower;
  int n = static_cast<int>(lower);
  if (rest > 0.5f) return n + 1;
  if (rest < 0.5f) return n;
  return n % 2 == 0 ? n : n + 1;
}

void GameManager::Update() {
  HandlePointer();
  if (m_DevMode && Input::GetKeyDown(Key::F)) StartCoroutine(OnLevelCompleted());
}

void GameManager::HandlePointer() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());

  // Once the board is full the pieces are breaking up; none can be picked up again.
  if (Input::GetMouseButtonDown() && !m_IsMoving && !m_Completing && !PointerOverUi()) {
    float best = 1000;
    Block* nearest = nullptr;
    for (Block* block : m_BlockList) {
      const float d = block->DistanceToPoint(world);
      if (d < best) {
        best = d;
        nearest = block;
      }
    }
    if (nearest && best < kPickUpRange) {
      events().PlayButtonClick();
      m_IsMoving = true;
      m_SelectedBlock = &nearest->gameObject();
      // A glide home still running would drag the piece away from the finger.
      Tweens::Kill(m_SelectedBlock);
      Transform& t = m_SelectedBlock->transform();
      t.SetLocalScale(1.0f);
      const Vec3 p = t.position();
      t.SetPosition({p.x, p.y, kPickedZ});
      if (nearest->m_IsOnBoard) m_MainBoard->BlockOut(*nearest, nearest->m_BoardRow, nearest->m_BoardCol);
      nearest->ShowOuntline(true);
    }
  }

  if (m_IsMoving && m_SelectedBlock) {
    m_SelectedBlock->transform().SetPosition({world.x, world.y + kFingerGap, kDragZ});
    UpdateSnap();
  }

  if (Input::GetMouseButtonUp() && m_IsMoving) {
    GameObject* go = m_SelectedBlock;
    if (Block* block = go ? go->GetComponent<Block>() : nullptr) block->ShowOuntline(false);
    m_IsMoving = false;
    if (go) TrySnapToMainBoard(go);
    m_SelectedBlock = nullptr;
  }
}

GameManager::SnapTarget GameManager::GetSnapTarget(const Block& block) const {
  const Board& board = *m_MainBoard;
  const Vec3 tl = board.m_TopLeftPos;
  const float w = board.m_TileW, h = board.m_TileH;
  const Vec3 p = block.GetTopLeftPos();
  SnapTarget target;
  target.row = RoundHalfToEven(-(p.y - tl.y) / h);
  const bool oddRow = std::abs(target.row) % 2 == 1;
  const float a = oddRow ? w * 0.5f : 0.0f;
  const int b = RoundHalfToEven((p.x - tl.x - a) / w);
  target.col = (oddRow ? 1 : 0) + 2 * b;
  target.fits = board.IsFit(block, target.row, target.col);
  const Vec3 corner = tl + Vec3{a + w * static_cast<float>(b), -static_cast<float>(target.row) * h, 0};
  target.position = corner - block.m_TopLeftDelta;
  return target;
}

void GameManager::UpdateSnap() {
  Block* block = m_SelectedBlock ? m_SelectedBlock->GetComponent<Block>() : nullptr;
  if (!block || !block->shadow) return;
  const SnapTarget target = GetSnapTarget(*block);
  block->shadow->SetActive(target.fits);
  if (target.fits) block->shadow->transform().SetPosition(target.position);
}

void GameManager::TrySnapToMainBoard(GameObject* go) {
  Block* block = go ? go->GetComponent<Block>() : nullptr;
  if (!block) return;
  const SnapTarget target = GetSnapTarget(*block);
  if (!target.fits) {
    if (block->shadow) block->shadow->SetActive(false);
    block->SendToStartPos();
    events().PlayReleaseBlock();
    return;
  }
  go->transform().SetPosition(target.position);
  m_MainBoard->BlockIn(*block, target.row, target.col);
  block->SetPosInBoard(target.row, target.col);
  if (m_MainBoard->IsBoardFulfilled()) {
    events().PlayBoardFulfilled();
    StartCoroutine(OnLevelCompleted());
  }
  if (block->shadow) block->shadow->SetActive(false);
  events().PlaySnapOnBoard();
}

Coroutine GameManager::OnLevelCompleted() {
  m_Completing = true;
  const std::uint32_t serial = m_LevelSerial;
  PlayerProfile* profile = PlayerProfile::Instance();
  newLevel = m_Level >= (profile ? profile->GetCompletedLevels(m_Group, m_Pack) : 0);

  for (int k = -11; k <= 19; k += 2) {
    bool lit = false;
    for (int r = 0; r < m_MainBoard->m_Height; ++r) {
      for (Block* block : m_BlockList) {
        lit |= block->Glow(r, r + k);
        lit |= block->Glow(r, r + k + 1);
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
  if (!m_ShowResult) {
    m_ShowResult = [this] {
      if (m_ResultSerial == m_LevelSerial) events().ShowResult();
    };
  }
  m_ResultSerial = serial;
  StartCoroutine(DoAfterSeconds(1.0f, [this] { m_ShowResult(); }));
  if (PlayerProfile* p = PlayerProfile::Instance()) p->OnLevelComplete(m_Group, m_Pack, m_Level);
  if (m_Group == 0) events().LogEventWinLevel(m_Pack, m_Level);
}

Coroutine GameManager::DoAfterSeconds(float secs, InplaceFunction<void()> action) {
  co_await Yielders::Get(secs);
  if (action) action();
}

bool GameManager::OnHint() {
  for (Block* block : m_BlockList) {
    if (block->m_Hinted || m_MainBoard->IsBlockOnRightPosition(*block) || !block->hint) continue;
    block->hint->gameObject().SetActive(true);
    block->hint->DoHint();
    block->m_Hinted = true;
    return true;
  }
  return false;
}

void GameManager::OnRestart() {
  for (Block* block : m_BlockList) {
    if (block->m_IsOnBoard) m_MainBoard->BlockOut(*block, block->m_BoardRow, block->m_BoardCol);
    block->m_IsOnBoard = false;
    if (block->shadow) block->shadow->SetActive(false);
    block->SendToStartPos();
    block->m_Hinted = false;
    if (Block* ghost = block->hint) {
      ghost->m_IsOnBoard = false;
      ghost->StopAllCoroutines();
      Tweens::Kill(&ghost->gameObject());
      ghost->gameObject().SetActive(false);
    }
  }
}

}  // namespace pim
