// The play scene: the board above, the storage area below, the managers that run them.
#include "scene/play_scene.h"

#include "art/game_style.h"
#include "art/palette.h"
#include "infra/event_manager.h"
#include "platform/core/scene.h"
#include "platform/core/state_reporter.h"
#include "platform/io/application.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "puzzle/board.h"
#include "puzzle/camera_scaler.h"
#include "puzzle/game_config.h"
#include "puzzle/game_manager.h"
#include "rules/pack_catalogue.h"
#include "progress/player_profile.h"
#include "rewards/reward_coin_layer.h"
#include "rewards/sound_hooks.h"
#include "services/ads_manager.h"
#include "services/orvik_lib.h"
#include "services/play_analytics.h"
#include "services/remote_services.h"
#include "services/service_set.h"
#include "sound/sound_manager.h"

namespace pim {
namespace {

// Starts the first level once the play controller has set the scene up.
class FirstLevel : public Component {
 public:
  LevelAddress level;
  int ExecutionOrder() const override { return 100; }
  void Start() override {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->PrepareToPlay();
    game->LoadLevel(level.group, level.pack, level.level);
  }
};

// The play scene alone has one screen: the level.
class PlayScreenReport : public Component, public StateReporter {
 public:
  void ReportState(StateJson& report) const override { report["screen"] = "UIIngame"; }
};

// The outside services: their own object for the remote front, which outlives scene loads. The banner's
// space is the screen flow's to keep: the game scene wires it in; the play scene alone has no bars to raise.
AdsManager* AddServices(Scene& scene, GameObject& managers, ServiceSet* services, MusicControl& music) {
  auto* remote = scene.CreateObject("RemoteServices")->AddComponent<RemoteServices>();
  AdsManager* ads = managers.AddComponent<AdsManager>();
  OrvikLib* lib = managers.AddComponent<OrvikLib>();
  ads->m_Music = &music;
  if (!services) return ads;
  remote->m_RemoteConfig = services->remoteConfig();
  remote->m_Analytics = services->analytics();
  ads->m_Provider = services->ads();
  ads->m_Units = services->adUnits();
  ads->m_FocusReturnAds = Application::platform() == Platform::Android || services->adsMode() == AdsMode::Test;
  lib->m_StoreLink = services->deployment().storeLink;
  return ads;
}

}  // namespace

PlayArea BuildPlayArea(Scene& scene, const PlayOptions& options) {
  PlayArea area;
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;
  camera->backgroundColor = Palette::kBackgroundBottom;
  area.cameraScaler = cam->AddComponent<CameraScaler>();

  GameObject* managers = scene.CreateObject("Managers");
  area.managers = managers;
  managers->AddComponent<EventManager>();
  if (options.recordProgress) managers->AddComponent<PlayerProfile>();
  managers->AddComponent<GameConfig>();

  // It plays the run's own sounds once the program has made them (none when silent).
  GameObject* soundObject = scene.CreateObject("SoundManager");
  soundObject->AddComponent<SoundManager>();
  SoundHooks* soundHooks = soundObject->AddComponent<SoundHooks>();

  Board* mainBoard = scene.CreateObject("MainBoard")->AddComponent<Board>();
  Board* storageBoard = scene.CreateObject("StorageBoard")->AddComponent<Board>();
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  area.coinLayer = scene.CreateObject("RewardCoins")->AddComponent<RewardCoinLayer>();

  GameObject* flow = scene.CreateObject("PlayFlow");
  area.ads = AddServices(scene, *managers, options.services, *soundHooks);

  GameManager* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  area.game = game;
  PlayTemplates templates = PlayTemplates::Make();
  game->Wire({templates.tile, templates.block, templates.hinder, templates.boardTile, templates.reward, mainBoard,
              storageBoard});
  game->SetDevMode(options.dev);
  game->listeners().Subscribe(soundHooks, PlayListenerOrder::Sound);
  game->listeners().Subscribe(flow->AddComponent<PlayAnalytics>(), PlayListenerOrder::Analytics);
  return area;
}

void BuildPlayScene(Scene& scene, const PlayOptions& options) {
  scene.BeginBuild();
  PlayArea area = BuildPlayArea(scene, options);
  UIBuilder ui(scene, GameStyle());
  RectTransform* canvas = ui.AddCanvas("Canvas");
  area.cameraScaler->m_Canvas = canvas->GetComponent<CanvasScaler>();
  Label* levelText = ui.AddText(canvas, "", TextSize::Title, Layout::At(Anchor::Top, {0, -55}, {600, 110}));
  levelText->gameObject().SetName("LevelText");
  levelText->outline = true;
  area.game->ShowLevelNumberIn(levelText);
  area.managers->AddComponent<PlayScreenReport>();
  if (options.level) area.managers->AddComponent<FirstLevel>()->level = *options.level;
  scene.EndBuild();
}

}  // namespace pim
