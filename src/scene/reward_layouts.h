// The build functions of the HUD, the counters and the reward panels, one file each; the game scene calls them.
#pragma once

#include "scene/game_ui.h"

namespace pim {

class GameManager;
class Scene;
class UICoinBar;
class UIDailyReward;
class UIIngame;
class UIMysteryBox;
class UIPanelResult;
class UIStarBar;
class UIStore;

// Faint triangles drifting up behind the menus, in the world.
void BuildDecorations(Scene& scene);
// In the bars layer, over every screen that shows them.
UICoinBar* BuildCoinBar(GameUI& game);
UIStarBar* BuildStarBar(GameUI& game);
// The HUD, with the play controller's level label and the bars its board and storage fit between; the
// coin counter is where its coins land.
UIIngame* BuildIngame(GameUI& game, GameManager& play, UICoinBar& coins);
UIPanelResult* BuildResultPanel(GameUI& game, UICoinBar& coins);
UIMysteryBox* BuildMysteryBox(GameUI& game, UICoinBar& coins);
UIDailyReward* BuildDailyReward(GameUI& game, UICoinBar& coins);
UIStore* BuildStore(GameUI& game, UICoinBar& coins);

}  // namespace pim
