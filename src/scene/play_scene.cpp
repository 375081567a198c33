// The play scene: the board above, the storage area below, the managers that run them.
#include "scene/play_scene.h"

#include <algorithm>

#include "art/game_style.h"
#include "infra/event_manager.h"
#include "platform/core/scene.h"
#include "platform/core/state_reporter.h"
#include "platform/io/application.h"
#include "platform/io/log.h"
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
#include "puzzle/pack_catalogue.h"
#include "progress/player_profile.h"
#include "scene/advance_after_win.h"
#include "scene/play_ad_hooks.h"
#include "services/ads_manager.h"
#include "services/orvik_lib.h"
#include "services/play_analytics.h"
#include "services/remote_services.h"
#include "services/service_set.h"

namespace pim {
namespace {

// The main board is centred between the anchors; the storage area sits in the lower third.
constexpr Vec3 kAnchorTop{0, 7.8f, 0};
constexpr Vec3 kAnchorMid{0, -0.6f, 0};
constexpr Vec3 kStoragePos{0, -5.6f, 0};

// Starts the first level once the play controller has set the scene up.
class FirstLevel : public Component {
 public:
  std::optional<LevelAddress> level;
  int ExecutionOrder() const override { return 100; }
  void Start() override {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const LevelAddress at = level ? *level : WhereThePlayerLeftOff();
    game->PrepareToPlay();
    game->LoadLevel(at.group, at.pack, at.level);
  }

 private:
  static LevelAddress WhereThePlayerLeftOff() {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return {};
    const int group = profile->GetLastGroupPlayed(), pack = profile->GetLastPackagePlayed();
    const std::size_t packs = group == 0 ? kBasicPackages.size() : group == 1 ? kPremiumPackages.size() : 0;
    if (pack < 0 || static_cast<std::size_t>(pack) >= packs) {
      // A stored pack the catalogue doesn't have would open an empty board on every launch.
      Log::Error("Stored last pack " + std::to_string(group) + "-" + std::to_string(pack) +
                 " is not in the catalogue; starting at Classic A");
      return {};
    }
    // A finished pack replays its last level until there are screens to pick another.
    return {group, pack, std::clamp(profile->GetCompletedLevels(group, pack), 0, kLevelsPerPack - 1)};
  }
};

// Until the screens exist, the play scene is the one screen there is.
class PlayScreenReport : public Component, public StateReporter {
 public:
  void ReportState(StateJson& report) const override { report["screen"] = "UIIngame"; }
};

// The outside services: their own object for the remote front, which outlives scene loads.
void AddServices(Scene& scene, GameObject& managers, ServiceSet* services, PlayAdHooks& hooks) {
  auto* remote = scene.CreateObject("RemoteServices")->AddComponent<RemoteServices>();
  AdsManager* ads = managers.AddComponent<AdsManager>();
  OrvikLib* lib = managers.AddComponent<OrvikLib>();
  ads->m_BannerSpace = &hooks;
  ads->m_Music = &hooks;
  if (!services) return;
  remote->m_RemoteConfig = services->remoteConfig();
  remote->m_Analytics = services->analytics();
  ads->m_Provider = services->ads();
  ads->m_Units = services->adUnits();
  ads->m_FocusReturnAds = Application::platform() == Platform::Android || services->adsMode() == AdsMode::Test;
  lib->m_StoreLink = services->deployment().storeLink;
}

}  // namespace

void BuildPlayScene(Scene& scene, const PlayOptions& options) {
  scene.BeginBuild();
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;

  GameObject* managers = scene.CreateObject("Managers");
  managers->AddComponent<EventManager>();
  if (options.recordProgress) managers->AddComponent<PlayerProfile>();
  managers->AddComponent<GameConfig>();

  GameObject* anchorTop = scene.CreateObject("AnchorTop");
  anchorTop->transform().SetPosition(kAnchorTop);
  GameObject* anchorMid = scene.CreateObject("AnchorMid");
  anchorMid->transform().SetPosition(kAnchorMid);
  Board* mainBoard = scene.CreateObject("MainBoard")->AddComponent<Board>();
  GameObject* storage = scene.CreateObject("StorageBoard");
  storage->transform().SetPosition(kStoragePos);
  Board* storageBoard = storage->AddComponent<Board>();

  UIBuilder ui(scene, GameStyle());
  RectTransform* canvas = ui.AddCanvas("Canvas");
  cam->AddComponent<CameraScaler>()->m_Canvas = {canvas->GetComponent<CanvasScaler>()};
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Label* levelText = ui.AddText(canvas, "", TextSize::Title, Layout::At(Anchor::Top, {0, -55}, {600, 110}));
  levelText->gameObject().SetName("LevelText");
  levelText->outline = true;

  GameObject* flow = scene.CreateObject("PlayFlow");
  flow->AddComponent<PlayScreenReport>();
  AdvanceAfterWin* advance = flow->AddComponent<AdvanceAfterWin>();
  AddServices(scene, *managers, options.services, *flow->AddComponent<PlayAdHooks>());

  GameManager* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  PlayTemplates templates = PlayTemplates::Make();
  game->m_TileTemplate = templates.tile;
  game->m_BlockTemplate = templates.block;
  game->m_HinderTemplate = templates.hinder;
  game->m_BoardTileTemplate = templates.boardTile;
  game->m_RewardTemplate = templates.reward;
  game->m_MainBoard = mainBoard;
  game->m_StorageBoard = storageBoard;
  game->m_AnchorTop = &anchorTop->transform();
  game->m_AnchorMid = &anchorMid->transform();
  game->m_LevelText = levelText;
  game->m_DevMode = options.dev;
  game->listeners().Subscribe(flow->AddComponent<PlayAnalytics>(), PlayListenerOrder::Analytics);
  game->listeners().Subscribe(advance, PlayListenerOrder::Result);

  if (options.loadLevel) flow->AddComponent<FirstLevel>()->level = options.level;
  scene.EndBuild();
}

}  // namespace pim
