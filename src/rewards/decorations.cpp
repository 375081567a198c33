// The decorations' motion: the backdrop's shapes at the drift's steps, the glows every frame.
#include "rewards/decorations.h"

#include <cmath>

#include "platform/base/random.h"
#include "platform/core/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/render/camera.h"
#include "screens/ui_manager.h"

namespace pim {
namespace {

// A step of the rise moves the shape by whole pixels, so each presented step shows the same shape moved.
Vec3 OnWholePixels(Vec3 p) {
  const Camera* camera = Camera::main();
  if (!camera || !camera->orthographic) return p;
  const CameraView view = camera->ViewFor(Screen::width(), Screen::height());
  const float ppu = view.pixelsPerUnit;
  if (ppu <= 0) return p;
  const auto snap = [ppu](float v, float eye) { return eye + std::round((v - eye) * ppu) / ppu; };
  return {snap(p.x, view.eye.x), snap(p.y, view.eye.y), p.z};
}

}  // namespace

void Atom::Start() {
  m_Origin = transform().position().x;
  m_Position = transform().position();
  m_Angle = transform().localEulerAngles().z;
  if (Transform* parent = transform().parent()) m_Backdrop = parent->gameObject().GetComponent<Backdrop>();
  RandomSpeed();
}

void Atom::RandomSpeed() {
  m_RotateSpeed = Random::Range(5.0f, 15.0f);
  m_SpeedUp = Random::Range(0.25f, 0.5f);
  if (Random::Range(0, 2) == 0) m_RotateSpeed = -m_RotateSpeed;
}

void Atom::Update() {
  float dt = Time::deltaTime();
  if (m_Backdrop) {
    if (!m_Backdrop->clock().stepped()) return;
    dt = m_Backdrop->clock().drift();
  } else {
    FrameDemand::NextFrame();
  }
  m_Angle = std::fmod(m_Angle + m_RotateSpeed * dt, 360.0f);
  m_Position.y += m_SpeedUp * dt;
  if (m_Position.y > kTop) {
    RandomSpeed();
    m_Position = {Random::Range(m_Origin - 0.25f, m_Origin + 0.25f), kRestartY, kRestartZ};
  }
  Transform& t = transform();
  const Vec3 euler = t.localEulerAngles();
  t.SetLocalEulerAngles({euler.x, euler.y, m_Angle});
  t.SetPosition(m_Backdrop ? OnWholePixels(m_Position) : m_Position);
}

void Backdrop::Update() {
  const UIManager* ui = UIManager::Instance();
  const bool hide = ui && ui->screen() == ScreenState::Ingame;
  const InputState& input = Input::State();
  // A popup over the menus holds the drift behind it still: it is the popup that is looked at.
  const bool popup = ui && !ui->openPopups().empty();
  m_Clock.Advance(Time::timeAsDouble(), input.pressed || input.held || input.keysDown.any(), popup);
  if (!hide) FrameDemand::At(m_Clock.nextStep());
  if (hide == m_Hidden) return;
  m_Hidden = hide;
  for (Transform* child : transform().children()) child->gameObject().SetActive(!hide);
}

void SellRotate::Update() {
  Transform& t = transform();
  Vec3 euler = t.localEulerAngles();
  euler.z = std::fmod(euler.z + kDegreesPerSecond * Time::deltaTime(), 360.0f);
  t.SetLocalEulerAngles(euler);
  FrameDemand::NextFrame();
}

}  // namespace pim
