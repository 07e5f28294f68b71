/*
 * Runs the main menu: its buttons switch panels on and off along the way from the main panel
 * through player, mode and level selection to the loading screen. Start prepares the daily reward,
 * level buttons and free-mode lock from the stored progress. Select and FreeModeSelection are the
 * two ways into play; both record the mode and then share LoadGameplay, which loads the scene in
 * the background and feeds the progress bar. The chosen player and mode go through the settings
 * store, the level number through a static member.
 */
#include "frontend/MainMenu.hpp"

#include "ads/AdsManager.hpp"
#include "audio/AudioManager.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/PlayerSelManager.hpp"
#include "frontend/LoadingProgress.hpp"
#include "frontend/levelBtn.hpp"
#include "platform/AppServices.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

constexpr int kGameplayScene = 2;
constexpr float kMenuMusicDelay = 10.0f;   // seconds after the menu starts
constexpr double kFreeModeHint = 5.0;       // seconds the locked free-mode hint stays up
constexpr int kFreeCoins = 1000;            // the free-coins advert's reward
constexpr int kFreeModeFromLevel = 5;       // free mode opens once this level is reached

// An unset reference is skipped, so a scene may leave out a panel without breaking the buttons
// that switch it.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayNamed(const char* name) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void ShowInter() {
  if (AdsManager::instance) AdsManager::instance->ShowInter();
}

}  // namespace

void MainMenu::Awake() {
  instance = this;
  // A manager assigned in the scene wins; otherwise the one on this same object is taken.
  if (!PlayerManager) PlayerManager = gameObject().GetComponent<PlayerSelManager>();
}

void MainMenu::Start() {
  Log::Write("MainMenu is up");
  Invoke("playMenuMusic", [this] { playMenuMusic(); }, kMenuMusicDelay);
  // The gameplay track stops at once, while the menu's own music waits for the delay above.
  if (AudioManager::instance) AudioManager::instance->StopSound("GamePlay");
  ShowDailyRewardOnStart();
  Prefs& prefs = Prefs::Current();
  int unlocked = keys::ReadLvlUnlock(prefs, keys::kLvlUnlockMenuDefault);
  if (unlocked < keys::kLvlUnlockMenuDefault) {
    // Only a damaged store holds this; it would lock even the tutorial, so level 1 opens again.
    Log::Write("lvlunlock " + std::to_string(unlocked) + " is below 1; level 1 is opened");
    unlocked = keys::kLvlUnlockMenuDefault;
  }
  // Written back even when nothing was repaired, so a fresh store holds the default level from the
  // first menu on.
  prefs.SetInt(keys::kLvlUnlock, unlocked);
  ShowLevelButtons(unlocked);
  ShowFreeModeLock(unlocked);
}

// The menu items and a waiting daily reward exclude each other: with a reward due the items are
// hidden and the panel is left as it is, and DailyRewardBack brings the items back.
void MainMenu::ShowDailyRewardOnStart() {
  if (!_dailyRewards) return;
  if (!_dailyRewards->isRewardAvailable()) {
    _dailyRewards->gameObject().SetActive(false);
    Show(MainMenuItems, true);
  } else {
    Show(MainMenuItems, false);
  }
}

// Levels fall into three groups around the highest unlocked one. With unlocked = 3, buttons 1 and
// 2 get their stars, button 3 gets the highlight and no stars, and 4 onward are locked.
void MainMenu::ShowLevelButtons(int unlocked) {
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    Button* button = levelButtons[i].get();
    if (!button) continue;
    // Level numbers count from 1 by list position, so an empty slot is passed over without
    // shifting the levels after it.
    const int n = static_cast<int>(i) + 1;
    auto* marks = button->gameObject().GetComponent<levelBtn>();
    GameObject* lock = i < LockedImg.size() ? LockedImg[i].get() : nullptr;
    // A button without a levelBtn counts as playable; one whose level has no content is locked
    // however far the player has come.
    const bool playable = !marks || marks->hasContent;
    if (n > unlocked || !playable) {
      if (marks) {
        Show(marks->Highlight, false);
        marks->TurnOfStar();
      }
      button->interactable = false;
      if (lock) lock->SetActive(true);
    } else if (n < unlocked) {
      if (marks) {
        Show(marks->Highlight, false);
        marks->TurnOnStar();
      }
      if (lock) lock->SetActive(false);
    } else {
      if (marks) {
        marks->TurnOfStar();
        Show(marks->Highlight, true);
      }
      if (lock) lock->SetActive(false);
    }
  }
}

void MainMenu::ShowFreeModeLock(int unlocked) {
  // Level 5 unlocked is enough, and it need not be finished: at 4 the button is dead and the lock
  // shows, at 5 the reverse.
  const bool open = unlocked >= kFreeModeFromLevel;
  if (FreeModeButton) FreeModeButton->interactable = open;
  Show(UnlockFreeMod, !open);
}

void MainMenu::playMenuMusic() { PlayNamed("MainMenu"); }

void MainMenu::PlayButton() {
  Show(MainMenuPanel, false);
  Show(PlayerSelectionPanel, true);
  Show(MainMenuItems, false);
}

void MainMenu::nextButton() {
  ShowInter();
  Show(MainCamera, true);
  // Without a manager the earlier static choice stands, and that is what gets stored.
  if (PlayerManager) PlayerSelManager::selectedPlayer = PlayerManager->SelectedPlayerNum;
  Prefs::Current().SetInt(keys::kSelectedPlayer, PlayerSelManager::selectedPlayer);
  Show(PlayerSelectionPanel, false);
  Show(ModeSelectionPanel, true);
}

void MainMenu::BackButton() {
  if (AdsManager::instance) AdsManager::instance->ShowNonRewardedAd();
  Show(MainCamera, true);
  Show(MainMenuItems, true);
  Show(PlayerSelectionPanel, false);
  Show(MainMenuPanel, true);
}

void MainMenu::ModeSelBackButton() {
  Show(PlayerSelectionPanel, true);
  Show(ModeSelectionPanel, false);
}

void MainMenu::CareerModeSel() {
  Show(LevelSelectionPanel, true);
  Show(ModeSelectionPanel, false);
}

void MainMenu::LevelSelBackButton() {
  Show(ModeSelectionPanel, true);
  Show(LevelSelectionPanel, false);
}

void MainMenu::Select(int _levelNumber) {
  ShowInter();
  // The level is passed on as given; nothing here compares it with the unlocked level, so that
  // limit rests on the buttons ShowLevelButtons disables.
  StartRoutine(LoadAsynchronously(_levelNumber));
}

void MainMenu::FreeModeSelection() {
  ShowInter();
  StartRoutine(LoadFreeMode());
}

void MainMenu::OpenAvatarPanel() { Show(AvatarPanel, true); }

void MainMenu::CloseAvatarPanel() {
  ButtonClickSound();
  Show(AvatarPanel, false);
}

void MainMenu::OpenDailyRewards() {
  ButtonClickSound();
  if (_dailyRewards) _dailyRewards->gameObject().SetActive(true);
}

void MainMenu::DailyRewardBack() {
  ButtonClickSound();
  Show(MainMenuItems, true);
  if (_dailyRewards) _dailyRewards->gameObject().SetActive(false);
}

void MainMenu::OpenSettingsPanel() {
  ButtonClickSound();
  Show(SettingsPanel, true);
}

void MainMenu::CloseSettingsPanel() {
  ButtonClickSound();
  Show(SettingsPanel, false);
}

void MainMenu::ButtonClickSound() { PlayNamed("ButtonClick"); }

void MainMenu::UnlockFreeM() { StartRoutine(UnlockFM()); }

Routine MainMenu::UnlockFM() {
  Show(UnlockFreeMImage, true);
  // The routine sleeps here while the menu goes on running, then takes the hint down.
  co_await Wait{kFreeModeHint};
  Show(UnlockFreeMImage, false);
}

// Paid the moment the advert earned it: a second's pause before the credit lost the coins to a
// quit or a crash in between.
void MainMenu::FreeVedioReward() {
  if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(kFreeCoins);
}

void MainMenu::MoreGamesLink() { AppServices::OpenURL(moreGamesAddress); }

// The app's identifier is appended directly, so the configured address must end exactly where the
// identifier belongs.
void MainMenu::RateUSLink() { AppServices::OpenURL(appDetailsAddress + AppServices::identifier()); }

void MainMenu::adlink() { AppServices::OpenURL(siblingGameAddress); }

// Mode and level are set before the load begins, so both are in place whenever the new scene comes
// up.
Routine MainMenu::LoadAsynchronously(int _levelNumber) {
  Prefs::Current().SetInt(keys::kModeToPlay, keys::kModeCareer);
  levelNumber = _levelNumber;
  co_await LoadGameplay();
}

// Differs from the career path only in the mode; levelNumber keeps whatever it held before.
Routine MainMenu::LoadFreeMode() {
  Prefs::Current().SetInt(keys::kModeToPlay, keys::kModeFree);
  co_await LoadGameplay();
}

Routine MainMenu::LoadGameplay() {
  load_ = Engine::Get().scenes().LoadAsync(kGameplayScene);
  // Puts game time back to normal speed, so a scale left from earlier does not carry over into
  // play.
  Time::SetTimeScale(1);
  Show(LoadingScreen, true);
  // Reports once per frame until the load is done. A reported 0.45 fills half the bar and reads
  // "50%", since loads build up to 0.9. With no load the loop is skipped, and the loading screen
  // is not hidden here in either case.
  while (load_ && !load_->isDone()) {
    ShowProgress(load_->progress());
    co_await NextFrame{};
  }
}

void MainMenu::ShowProgress(float progress) {
  ShowLoadingProgress(LoadingBarFillingImage.get(), LoadingScreenPercentText.get(), progress);
}

void MainMenu::Describe() {
  WR_CLASS(MainMenu)
      .WR_FIELD(MainMenuPanel)
      .WR_FIELD(AvatarPanel)
      .WR_FIELD(PlayerSelectionPanel)
      .WR_FIELD(ModeSelectionPanel)
      .WR_FIELD(LevelSelectionPanel)
      .WR_FIELD(LoadingScreen)
      .WR_FIELD(LoadingBarFillingImage)
      .WR_FIELD(LoadingScreenPercentText)
      .WR_FIELD(levelButtons)
      .WR_FIELD(LockedImg)
      .WR_FIELD(MainCamera)
      .WR_FIELD(FreeModeButton)
      .WR_FIELD(UnlockFreeMod)
      .WR_FIELD(UnlockFreeMImage)
      .WR_FIELD(PlayerManager)
      .WR_FIELD(_dailyRewards)
      .WR_FIELD(MainMenuItems)
      .WR_FIELD(SettingsPanel)
      .WR_FIELD(moreGamesAddress)
      .WR_FIELD(appDetailsAddress)
      .WR_FIELD(siblingGameAddress)
      .WR_STATIC(levelNumber)
      .WR_STATIC(instance)
      .WR_OP(PlayButton)
      .WR_OP(nextButton)
      .WR_OP(BackButton)
      .WR_OP(ModeSelBackButton)
      .WR_OP(CareerModeSel)
      .WR_OP(LevelSelBackButton)
      .WR_OP(FreeModeSelection)
      .WR_OP(OpenAvatarPanel)
      .WR_OP(CloseAvatarPanel)
      .WR_OP(OpenDailyRewards)
      .WR_OP(DailyRewardBack)
      .WR_OP(OpenSettingsPanel)
      .WR_OP(CloseSettingsPanel)
      .WR_OP(ButtonClickSound)
      .WR_OP(UnlockFreeM)
      .WR_OP(FreeVedioReward)
      .WR_OP(MoreGamesLink)
      .WR_OP(RateUSLink)
      .WR_OP(adlink)
      .WR_OP(playMenuMusic);
}

}  // namespace wr
