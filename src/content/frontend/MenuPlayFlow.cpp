// Mode selection, the level list and the loading screen: the road from the menu into a play.
#include <string>

#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuLayout.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "frontend/AvatarLoader.hpp"
#include "frontend/ChangeLoading.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/levelBtn.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace fe;

constexpr int kColumns = 5;
constexpr glm::vec2 kLevelButton{210, 170};
// The distance between button centres. Less the button size, it leaves gaps of 40 across and 25
// down.
constexpr glm::vec2 kLevelPitch{250, 195};

Button* BackArrow(GameObject* panel, const std::string& name) {
  return FaceButton(panel, name, "BACK", kTopLeft, {220, 100}, {30, -30}, ui::kButtonDark);
}

// Fills a button that was made with an empty caption, so the title and line here are its only
// texts.
void ModeCard(GameObject* card, const std::string& title, const std::string& line, const char* picture) {
  // The free-mode lock is laid over this picture with the same anchor, size and offset; change
  // both together.
  fe::Picture(card, "Art", picture, kTop, {500, 282}, {0, -30});
  Title(card, "Title", title, kBottom, {520, 90}, {0, 96}, 64, ui::kText);
  ui::Label(card, "Line", line, kBottom, {520, 50}, {0, 40}, 32, TextAnchor::MiddleCenter);
}

// Levels count from 1. The button and its lock are appended to the menu's lists, so the calls must
// run upwards from 1 for index n - 1 to belong to level n.
void LevelButton(GameObject* grid, MainMenu& menu, int n) {
  const int row = (n - 1) / kColumns, column = (n - 1) % kColumns;
  // Centres the grid on its parent: level 1 lands at (-500, 292.5), level 8 at (0, 97.5) and level
  // 20 at (500, -292.5). The 1.5 is the middle of four rows, so it fits twenty levels in five
  // columns.
  const glm::vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kLevelPitch.x,
                     (1.5f - static_cast<float>(row)) * kLevelPitch.y};
  Button* button = FaceButton(grid, "LevelButton" + std::to_string(n), std::to_string(n), kCentre, kLevelButton, at);
  GameObject* b = &button->gameObject();
  // The number is raised by 18 to leave room for the stars along the bottom edge.
  if (GameObject* caption = b->FindChild("Caption")) {
    caption->GetComponent<Text>()->fontSize = 64;
    caption->GetComponent<RectTransform>()->anchoredPosition = {0, 18};
  }
  // Every career level ships, so a button follows the progress alone; a file lost from a
  // damaged install is reported by the level itself when it is started.
  auto* marks = b->AddComponent<levelBtn>();

  // 26 larger than the button, so the frame shows 13 beyond each side and still fits in the gaps
  // between buttons.
  Image* highlight = fe::Picture(b, "Highlight", pictures::kFrame, kCentre, kLevelButton + 26.0f, {0, 0}, ui::kGold);
  marks->Highlight = ui::Hidden(&highlight->gameObject());
  GameObject* stars = &ui::Element(b, "Stars", kBottom, {180, 50}, {0, 8})->gameObject();
  // The stars sit at -52, 0 and 52; being 46 wide, they are 6 apart.
  for (int i = 0; i < 3; ++i)
    fe::Picture(stars, "Star" + std::to_string(i + 1), pictures::kStar, kCentre, {46, 46}, {-52.0f + 52.0f * static_cast<float>(i), 0});
  marks->Stars = ui::Hidden(stars);

  // Covers the whole face but takes no presses, so the button beneath still receives them. Unlike
  // the highlight and the stars it is not hidden here, so every level looks locked as built.
  Image* lock = Card(b, "Lock", kCentre, kLevelButton, {0, 0}, {0.2f, 0.13f, 0.07f, 0.97f});
  lock->raycastTarget = false;
  fe::Picture(&lock->gameObject(), "Padlock", pictures::kLock, kCentre, {84, 84}, {0, 0});

  // The listener outlives this call, so it keeps its own copies of the reference and the number,
  // and checks the reference at each press in case the menu is gone.
  Ref<MainMenu> ref(&menu);
  button->onClick.AddListener([ref, n] {
    if (ref) {
      ref->ButtonClickSound();
      ref->Select(n);
    }
  });
  menu.levelButtons.push_back(button);
  menu.LockedImg.push_back(&lock->gameObject());
}

}  // namespace

void BuildModeSelection(GameObject* canvas, MainMenu& menu) {
  GameObject* panel = Screen(canvas, "ModeSelectionPanel", {0.05f, 0.04f, 0.03f, 0.55f});
  Title(panel, "Title", "CHOOSE A MODE", kTop, {1200, 140}, {0, -50}, 96);
  Button* back = BackArrow(panel, "ModeSelBackButton");
  OnPress(back, &menu, &MainMenu::ButtonClickSound);
  OnPress(back, &menu, &MainMenu::ModeSelBackButton);

  Image* avatar = fe::Picture(panel, "ProfileImage", AvatarPictureNames().front(), kTopLeft, {100, 100}, {280, -30});
  auto* loader = avatar->gameObject().AddComponent<AvatarLoader>();
  // The loader gets the same list in the same order as the profile, so an avatar's index means the
  // same picture in both.
  loader->Avatars = AvatarPictureNames();
  loader->ProfileImage = avatar;

  Button* career = FaceButton(panel, "CareerModeSel", "", kCentre, {580, 520}, {-330, -40}, ui::kButton);
  ModeCard(&career->gameObject(), "CAREER", "Twenty levels to master", pictures::kLoadingDawn);
  OnPress(career, &menu, &MainMenu::ButtonClickSound);
  OnPress(career, &menu, &MainMenu::CareerModeSel);

  Button* free = FaceButton(panel, "FreeModeButton", "", kCentre, {580, 520}, {330, -40}, ui::kGreen);
  ModeCard(&free->gameObject(), "FREE MODE", "Roam the wild for 20 minutes", pictures::kLoadingNight);
  OnPress(free, &menu, &MainMenu::ButtonClickSound);
  OnPress(free, &menu, &MainMenu::FreeModeSelection);
  menu.FreeModeButton = free;

  // The lock lies over the free-mode card's picture (its title stays readable) and takes the
  // card's presses while free mode is closed.
  Button* lock = ui::MakeButton(&free->gameObject(), "UnlockFreeMod", "", kTop, {500, 282}, {0, -30},
                                {0.06f, 0.05f, 0.04f, 0.72f});
  fe::Picture(&lock->gameObject(), "Padlock", pictures::kLock, kCentre, {120, 120}, {0, 40});
  Title(&lock->gameObject(), "Caption", "REACH LEVEL 5", kCentre, {480, 70}, {0, -70}, 46, ui::kText);
  OnPress(lock, &menu, &MainMenu::ButtonClickSound);
  OnPress(lock, &menu, &MainMenu::UnlockFreeM);
  // The lock is left showing while the hint below is hidden, so free mode looks closed as built.
  menu.UnlockFreeMod = &lock->gameObject();

  Image* hint = Card(panel, "UnlockFreeMImage", kBottom, {1000, 110}, {0, 50}, {0.55f, 0.12f, 0.08f, 0.92f});
  hint->raycastTarget = false;
  // Fixed text, like the lock's caption: completing level 4 and reaching level 5 state one
  // threshold, so both must change with it.
  ui::Label(&hint->gameObject(), "Text", "Complete level 4 to unlock free mode", kCentre, {960, 90}, {0, 0}, 44,
            TextAnchor::MiddleCenter, true);
  menu.UnlockFreeMImage = ui::Hidden(&hint->gameObject());
  menu.ModeSelectionPanel = ui::Hidden(panel);
}

void BuildLevelSelection(GameObject* canvas, MainMenu& menu) {
  GameObject* panel = Screen(canvas, "LevelSelectionPanel", {0.05f, 0.04f, 0.03f, 0.86f});
  Title(panel, "Title", "SELECT LEVEL", kTop, {1200, 140}, {0, -40}, 96);
  Button* back = BackArrow(panel, "LevelSelBackButton");
  OnPress(back, &menu, &MainMenu::ButtonClickSound);
  OnPress(back, &menu, &MainMenu::LevelSelBackButton);
  GameObject* grid = &ui::Element(panel, "Levels", kCentre, {1300, 800}, {0, -150})->gameObject();
  // Level 21 would start a fifth row at -487.5, outside the 800-high grid, so a larger count needs
  // a new layout.
  for (int n = 1; n <= kCareerLevelCount; ++n) LevelButton(grid, menu, n);
  menu.LevelSelectionPanel = ui::Hidden(panel);
}

// The menu canvas builds this screen last, which puts it over the other panels when it is shown.
void BuildLoadingScreen(GameObject* canvas, MainMenu& menu) {
  GameObject* screen = Screen(canvas, "LoadingScreen", Color::Black());
  Image* art = ui::FullPanel(screen, "LoadingPicture", Color::White());
  art->raycastTarget = false;
  // No picture is set on the image here; the component receives both names to pick from.
  art->gameObject().AddComponent<ChangeLoading>()->LoadingImgs = {pictures::kLoadingDawn, pictures::kLoadingNight};
  fe::Picture(screen, "Shade", pictures::kShade, kBottom, {4000, 500}, {0, 0});
  Title(screen, "Title", "LOADING...", kBottom, {800, 100}, {0, 250}, 72, ui::kText);
  // This field holds the whole slider, not an image.
  menu.LoadingBarFillingImage = ui::ProgressSlider(screen, "LoadingBar", kBottom, {1200, 36}, {0, 170});
  Text* percent = Title(screen, "LoadingPercent", "0%", kBottom, {300, 70}, {0, 80}, 52);
  menu.LoadingScreenPercentText = percent;
  menu.LoadingScreen = ui::Hidden(screen);
}

}  // namespace wr
