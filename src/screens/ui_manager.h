// The screen flow: which screen shows, every change of screen behind the mask, popups, banner space.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "infra/singleton.h"
#include "infra/subscription.h"
#include "platform/core/state_reporter.h"
#include "platform/flow/coroutine.h"
#include "platform/flow/inplace_function.h"
#include "puzzle/play_events.h"
#include "rules/level_address.h"
#include "screens/popup_stack.h"
#include "services/ad_hooks.h"

namespace pim {

class GameObject;
class RectTransform;
class UILanguageList;
class UILevelSelect;
class UIMainMenu;
class UIPackageSelect;
class UIPanel;
class UIPanelPause;
class UIPopup;
class UIRate;
class UITutorial;
class UIUnlock;
class UIUnlockClassic;

// The base screen that is showing; popups open over it without changing it.
enum class ScreenState { MainMenu, PackageSelect, LevelSelect, Ingame };

class UIManager : public Singleton<UIManager>, public PlayEvents, public BannerSpace, public StateReporter {
 public:
  // Wired by the scene layout. A missing panel is a setup fault: the operation that needs it logs one error
  // line and goes on without it.
  UIMainMenu* m_MainMenu = nullptr;
  UIPackageSelect* m_PackageSelect = nullptr;
  UILevelSelect* m_LevelSelect = nullptr;
  UIPanel* m_LevelResult = nullptr;
  UIPanel* m_Ingame = nullptr;
  UIPanelPause* m_PauseMenu = nullptr;
  UIPanelPause* m_SettingMenu = nullptr;
  UIPanel* m_CoinBar = nullptr;
  UIPanel* m_DailyGift = nullptr;
  UIPanel* m_MysteryBox = nullptr;
  UITutorial* m_Tutorial = nullptr;
  UIPanel* m_StarBar = nullptr;
  UIPanel* m_Store = nullptr;
  UIUnlock* m_Unlock = nullptr;
  UIUnlockClassic* m_UnlockClassic = nullptr;
  UIRate* m_Rate = nullptr;
  UILanguageList* m_LanguageList = nullptr;
  GameObject* m_Mask = nullptr;  // its scale opens (30) and closes (0) the view
  GameObject* m_LoadingObject = nullptr;
  RectTransform* m_AnchorBottom = nullptr;
  RectTransform* m_AboveBanner = nullptr;  // the screens' layer, its bottom edge kept over the banner
  float m_BannerHeight = 0;  // screen pixels kept under the screens: the banner and a margin, or none
  UIPopup* m_ExitPopup = nullptr;
  GameObject* m_PanelBlockTouch = nullptr;

  // Start straight in this level: no first-launch sequence, nothing written about it.
  std::optional<LevelAddress> m_StartLevel;
  // Developer shortcuts (Space walks through the levels of the pack); off unless the game runs with --dev.
  bool m_DevMode = false;

  static constexpr const char* kFirstOpenKey = "key_first_open";
  static constexpr float kMaskOpenScale = 30;
  static constexpr float kMaskSeconds = 0.5f;
  static constexpr float kMaskReopenDelay = 0.2f;
  static constexpr float kAdLoadingSeconds = 5;

  // Its start hook loads a level, so the play controller's start hook (pools, cell size) runs first.
  int ExecutionOrder() const override { return 100; }
  void Start() override;
  void Update() override;
  // The banner's band follows the screen's height.
  void OnScreenResize(int width, int height) override;

  // Screen changes (masked unless noted).
  void OnPlay();
  void OnBackPackageSelect();
  void OnPackageSelect(int group, int id);
  void OnBackLevelSelect();
  void OnPlay(int group, int package, int id, bool showTut);
  // After the win animation: the mystery box or the result, at most once per loaded level, only in play.
  void ShowResult() override;
  void ShowLevelResult();
  void OnNextLevel();  // not masked
  void OnPackageComplete(bool isNew);
  void OnIngamePause();
  void OnBackToLevelSelect();

  // Popups (not masked).
  // The free-coins panel; opened for something that costs price coins, it says how many are missing.
  void ShowShop(int price = 0);
  int shopPrice() const { return m_ShopPrice; }
  void ShowSetting();
  void ShowLanguageList();
  void ShowRatePopup();
  void ShowDailyGift();
  void ShowUnlockPopup(int id);
  void ShowUnlockClassicPopup(int id);
  void ShowExitPopup();
  void OnExit();
  void ShowHintTuto();
  // The tutorial's free hints are still being shown: the HUD's paid hint waits for them.
  bool HintDemoRunning() const;

  // The ad front calls this once per banner created, and when the screen changes size, with the banner's
  // height in screen pixels.
  void SetBannerSize(float bannerSize) override;
  // The banner's height in UI units of the root canvas, plus a margin: where bottom bars sit; 0 until a
  // banner comes (no ad provider, no banner yet).
  float BannerSpace() const;
  void ShowAdLoading();
  void HideAdLoading();

  ScreenState screen() const { return m_Screen; }
  static const char* ScreenName(ScreenState screen);
  // "screen" by its component's name, "popups" by theirs, the topmost last.
  void ReportState(StateJson& report) const override;
  // A masked change was requested and its swap has not run yet: the touch blocker is up.
  bool ChangePending() const { return m_SwapCount > 0; }

  // The back key goes to the topmost open popup only, and to the screen only when no popup is open; each
  // press is taken once. A press during a pending change waits for it and goes to what shows after it.
  // Components call these from their frame hook.
  static bool BackKeyForScreen();
  static bool BackKeyForPopup(const UIPopup& popup);
  bool TakeBackKey(const UIPopup* popup) { return m_Popups.TakeBackKey(popup, ChangePending()); }

  // Open popups, the one opened last (topmost) at the end; UIPopup keeps the list.
  const std::vector<UIPopup*>& openPopups() const { return m_Popups.open(); }
  // A popup that opens ends a drag first, and covers the play until the last one closes.
  void PopupOpened(UIPopup* popup);
  void PopupClosed(UIPopup* popup);

 private:
  enum class SwapKind { ToPackageSelect, ToMainMenu, ToLevelSelect, BackToPackageSelect, ToPlay, PackageComplete,
                        BackToLevelSelect };
  struct Swap {
    SwapKind kind = SwapKind::ToMainMenu;
    int group = 0, pack = 0, level = 0;
    bool flag = false;
  };
  static constexpr int kMaxSwaps = 8;

  bool Present(const void* panel, const char* what);
  void PlaceOverBanner();
  void ShowPanel(UIPanel* panel, const char* what, bool refresh = false);
  void RequestChange(const Swap& swap);
  void FadeIn();
  void FadeOut();
  void OnMaskClosed();
  void RunSwap(const Swap& swap);
  void EnterPlay(int group, int pack, int level);
  void ShowMysteryBox();
  void CloseLeftoverPopups();
  bool RewardAdReady() const;
  void StartInLevel(const LevelAddress& at);
  Coroutine coLoopLevel();
  Coroutine CoShowHintTuto();

  float m_BannerPixels = 0;  // the banner's own height, as last reported
  bool m_BannerReported = false;
  ScreenState m_Screen = ScreenState::MainMenu;
  std::array<Swap, kMaxSwaps> m_Swaps{};
  int m_SwapCount = 0;
  bool m_Closing = false;
  bool m_Swapping = false;
  bool m_TutorialAfterChange = false;
  bool m_ResultArmed = false;  // a level was loaded and its result has not been shown
  int m_ShopPrice = 0;
  bool m_ResultWaiting = false;  // the result is due but another popup is open: it comes when they close
  CoroutineHandle m_LoadingTimer;
  CoroutineHandle m_LevelWalk;
  CoroutineHandle m_HintDemo;
  PopupStack m_Popups;
  std::vector<const char*> m_Missing;  // panels the scene lacks, each logged once
  Subscription m_AdLoadingListener;
  Subscription m_AdClosedListener;
};

}  // namespace pim
