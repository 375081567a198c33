// The build functions of the game's screens and popups, one file each; the game scene calls them in order.
#pragma once

#include "scene/game_ui.h"

namespace pim {

class UILanguageList;
class UILevelSelect;
class UIMainMenu;
class UIPackageSelect;
class UIPanel;
class UIPanelPause;
class UIPopup;
class UIRate;
class UISaveNotice;
class UITutorial;
class UIUnlock;
class UIUnlockClassic;

UIMainMenu* BuildMainMenu(GameUI& game);
UIPackageSelect* BuildPackageSelect(GameUI& game);
UILevelSelect* BuildLevelSelect(GameUI& game);
// One panel, two roles: the settings over the main menu, the pause over play.
UIPanelPause* BuildPausePanel(GameUI& game, bool pauseRole);
// Opened from the settings: every language in its own name.
UILanguageList* BuildLanguageList(GameUI& game);
UIUnlock* BuildUnlockPopup(GameUI& game);
UIUnlockClassic* BuildUnlockClassicPopup(GameUI& game);
UITutorial* BuildTutorial(GameUI& game);
UIRate* BuildRatePopup(GameUI& game);
UIPopup* BuildExitPopup(GameUI& game);
// The mask, the touch blocker and the ad-loading cover, wired into the manager.
void BuildScreenCover(GameUI& game);
// Over everything, even the cover: the notice that progress can't be saved for now.
UISaveNotice* BuildSaveNotice(GameUI& game);

}  // namespace pim
