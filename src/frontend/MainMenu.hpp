#pragma once
// The main menu of scene 1: it leads the player from the main panel through creature and mode
// selection to the career level list or free mode, hands the chosen creature, mode and level to
// the gameplay scene and loads it behind a loading screen. Around that: the daily reward, the
// avatar panel, sound settings, the store links, the free-coins reward and the menu music.

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class AsyncLoad;
class Button;
class DailyRewardManager;
class PlayerSelManager;
class Slider;
class Text;

class MainMenu : public Behaviour {
 public:
  Ref<GameObject> MainMenuPanel;         // the main panel
  Ref<GameObject> AvatarPanel;           // avatar and name
  Ref<GameObject> PlayerSelectionPanel;  // creature selection
  Ref<GameObject> ModeSelectionPanel;    // career or free mode
  Ref<GameObject> LevelSelectionPanel;   // the career level buttons
  Ref<GameObject> LoadingScreen;         // shown while the gameplay scene loads
  Ref<Slider> LoadingBarFillingImage;    // loading progress, 0 to 1
  Ref<Text> LoadingScreenPercentText;    // loading progress, "0%" to "100%"
  std::vector<Ref<Button>> levelButtons;   // one per career level; element i is level i + 1
  std::vector<Ref<GameObject>> LockedImg;  // each level button's lock picture, parallel to levelButtons
  Ref<GameObject> MainCamera;            // the menu's camera, switched on when leaving creature selection
  Ref<Button> FreeModeButton;            // starts free mode
  Ref<GameObject> UnlockFreeMod;         // lock overlay over the free-mode button
  Ref<GameObject> UnlockFreeMImage;      // hint shown for 5 s when the locked free mode is touched
  Ref<PlayerSelManager> PlayerManager;   // creature selection; taken from our object when not given
  Ref<DailyRewardManager> _dailyRewards; // the daily-reward panel's behaviour
  Ref<GameObject> MainMenuItems;         // the main panel's buttons that hide under another panel
  Ref<GameObject> SettingsPanel;         // the sound settings, opened over the main panel

  // The store pages (http or https addresses, from the store data).
  std::string moreGamesAddress;   // the maker's other games
  std::string appDetailsAddress;  // an app's page, completed by a package identifier
  std::string siblingGameAddress; // a sibling game of the same maker

  // The career level chosen (1 = the tutorial level); 0 until a level is first chosen. Not
  // stored: it lasts as long as the process.
  static inline int levelNumber = 0;
  static inline Ref<MainMenu> instance;  // the live menu, while scene 1 is up

  // Buttons.
  void PlayButton();
  void nextButton();
  void BackButton();
  void ModeSelBackButton();
  void CareerModeSel();
  void LevelSelBackButton();
  void Select(int _levelNumber);  // each level button, with its own level number
  void FreeModeSelection();
  void OpenAvatarPanel();
  void CloseAvatarPanel();
  void OpenDailyRewards();
  void DailyRewardBack();
  void OpenSettingsPanel();
  void CloseSettingsPanel();
  void ButtonClickSound();
  void UnlockFreeM();
  void MoreGamesLink();
  void RateUSLink();
  void adlink();
  // The free-coins advert was watched: 1000 coins, at once.
  void FreeVedioReward();
  void playMenuMusic();

  Routine LoadAsynchronously(int _levelNumber);
  Routine LoadFreeMode();
  Routine UnlockFM();

  void Awake() override;
  void Start() override;

  static void Describe();

 private:
  void ShowDailyRewardOnStart();
  void ShowLevelButtons(int unlocked);
  void ShowFreeModeLock(int unlocked);
  Routine LoadGameplay();
  void ShowProgress(float progress);

  std::shared_ptr<AsyncLoad> load_;  // the gameplay scene's load, once started
};

}  // namespace wr
