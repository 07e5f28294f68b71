#pragma once
// The main menu's layout, one builder per part of the canvas. Each makes its elements under the
// menu canvas, hands the menu (and the profile) the references they hold and binds every button
// to the operation it calls. Buttons are named after that operation or the field holding them.

namespace wr {

class AvatarsSel;
class Button;
class GameObject;
class MainMenu;

// What the main panel leaves for panels built after it to bind.
struct MainPanelParts {
  GameObject* spinTimer = nullptr;  // the spin entry's timer text (its parent is the entry's button)
  Button* freeCoins = nullptr;      // asks for the free-coins rewarded advert
};

// The main panel (title, profile card, play, free coins, daily reward, spin, settings and the
// store links) with its items group.
MainPanelParts BuildMainPanel(GameObject* canvas, MainMenu& menu, AvatarsSel& profile);
// Career or free mode, with the free-mode lock and its hint.
void BuildModeSelection(GameObject* canvas, MainMenu& menu);
// The twenty level buttons with their stars, highlight and locks.
void BuildLevelSelection(GameObject* canvas, MainMenu& menu);
// The sound settings panel.
void BuildSettingsPanel(GameObject* canvas, MainMenu& menu);
// The avatar panel with its avatar buttons, and the name box (kept apart: it opens by itself
// at the first start, over whatever panel is up).
void BuildAvatarPanel(GameObject* canvas, MainMenu& menu, AvatarsSel& profile);
void BuildNameBox(GameObject* canvas, MainMenu& menu, AvatarsSel& profile);
// The coin counter, shown over every panel.
void BuildCoinCounter(GameObject* canvas);
// The loading screen with its random picture, bar and percentage.
void BuildLoadingScreen(GameObject* canvas, MainMenu& menu);

}  // namespace wr
