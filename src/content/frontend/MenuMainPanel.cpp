// The main panel, the coin counter and the settings (sound levels, look speed, picture quality).
#include <string>

#include "audio/SoundSettings.hpp"
#include "content/AudioContent.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuLayout.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "economy/CurrencyUi.hpp"
#include "frontend/AvatarsSel.hpp"
#include "frontend/LookSettings.hpp"
#include "frontend/QualitySettings.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace fe;

// The card is built with the first avatar and an empty name. The profile receives references to
// both widgets, which is how it can change them later.
void BuildProfileCard(GameObject* items, MainMenu& menu, AvatarsSel& profile) {
  Image* card = Card(items, "Profile", kTopLeft, {470, 150}, {30, -30});
  card->raycastTarget = false;
  GameObject* c = &card->gameObject();
  Button* open = ui::MakeButton(c, "OpenAvatarPanel", "", kLeft, {130, 130}, {12, 0}, Color::White());
  // front() needs the avatar list to hold at least one name.
  open->gameObject().GetComponent<Image>()->picture = AvatarPictureNames().front();
  OnPress(open, &menu, &MainMenu::ButtonClickSound);
  OnPress(open, &menu, &MainMenu::OpenAvatarPanel);
  profile.profileImage1 = open->gameObject().GetComponent<Image>();
  ui::Label(c, "Caption", "PLAYER", kTopLeft, {300, 40}, {160, -22}, 28, TextAnchor::MiddleLeft)->color = ui::kGold;
  Text* name = ui::Label(c, "PlayerName", "", kTopLeft, {300, 60}, {160, -62}, 44, TextAnchor::MiddleLeft, true);
  // A name wider than its 300 units runs on past the box instead of wrapping onto a second line.
  name->horizontalOverflow = HorizontalWrap::Overflow;
  profile.nameText1 = name;
}

// The column sits low enough that the profile card, stepped down under a top banner, keeps
// clear of DAILY; the spin timer hangs below its button, so SETTINGS leaves it room.
GameObject* BuildSideButtons(GameObject* items, MainMenu& menu) {
  Button* daily = IconButton(items, "OpenDailyRewards", pictures::kGift, "DAILY", kLeft, {170, 170}, {40, 145});
  OnPress(daily, &menu, &MainMenu::OpenDailyRewards);
  // The spin entry's own text is the spin screen's countdown ("SPIN NOW !" while a spin waits).
  Button* spin = IconButton(items, "OpenSpinPanel", pictures::kWheel, "", kLeft, {170, 170}, {40, -55});
  // The timer has to stay a direct child of the spin button: the code that wires the spin entry
  // gets only this text and finds the button as its parent. That is also why the button gets no
  // listener here.
  Text* timer = ui::Label(&spin->gameObject(), "MainTimeTxt", "SPIN", kBottom, {260, 44}, {0, -40}, 32,
                          TextAnchor::MiddleCenter, true);
  timer->horizontalOverflow = HorizontalWrap::Overflow;
  // The buttons are 170 high and sit at 145, -55 and -295. The first step of 200 leaves a gap of
  // 30, the second of 240 leaves 70, which is where the timer hangs.
  Button* settings = IconButton(items, "OpenSettingsPanel", pictures::kGear, "SETTINGS", kLeft, {170, 170}, {40, -295});
  OnPress(settings, &menu, &MainMenu::OpenSettingsPanel);
  return &timer->gameObject();
}

void BuildStoreLinks(GameObject* items, MainMenu& menu) {
  // Each row ties a button's name and caption to the menu operation it calls, so a new link needs
  // only a new row and room in the column.
  const struct {
    const char* name;
    const char* caption;
    void (MainMenu::*op)();
  } links[] = {{"MoreGamesLink", "MORE GAMES", &MainMenu::MoreGamesLink},
               {"RateUSLink", "RATE US", &MainMenu::RateUSLink},
               {"adlink", "SKY KINGS", &MainMenu::adlink}};
  // The links stack downwards from 250 to 140 to 30 above the bottom edge; at 92 high and 110
  // apart they leave gaps of 18.
  float y = 250;
  for (const auto& link : links) {
    Button* b = FaceButton(items, link.name, link.caption, kBottomRight, {300, 92}, {-40, y}, ui::kBlue);
    OnPress(b, &menu, &MainMenu::ButtonClickSound);
    OnPress(b, &menu, link.op);
    y -= 110;
  }
}

}  // namespace

// The spin timer and the free-coins button are returned half wired, because the spin manager and
// the advert manager they call are made after this panel.
MainPanelParts BuildMainPanel(GameObject* canvas, MainMenu& menu, AvatarsSel& profile) {
  Image* panel = ui::FullPanel(canvas, "MainMenuPanel", Color::Clear());
  // The panel covers the whole screen, so it must not take presses itself.
  panel->raycastTarget = false;
  GameObject* p = &panel->gameObject();
  // The shade hangs on the panel and not in the items group, so hiding the items leaves it in
  // place.
  fe::Picture(p, "Shade", pictures::kShade, kBottom, {4000, 520}, {0, 0});
  menu.MainMenuPanel = p;

  // The title goes with the items: a panel opened over the main panel should not show it through.
  GameObject* items = &ui::Stretched(p, "MainMenuItems")->gameObject();
  menu.MainMenuItems = items;
  Title(items, "Title", "WILDROAR", kTop, {1100, 190}, {0, -70}, 150);
  Title(items, "Tagline", "RULE THE SAVANNAH", kTop, {900, 60}, {0, -245}, 44, ui::kText);
  BuildProfileCard(items, menu, profile);
  Button* play = FaceButton(items, "PlayButton", "PLAY", kBottom, {480, 160}, {0, 80}, ui::kGreen);
  OnPress(play, &menu, &MainMenu::ButtonClickSound);
  OnPress(play, &menu, &MainMenu::PlayButton);
  MainPanelParts parts;
  parts.spinTimer = BuildSideButtons(items, menu);
  BuildStoreLinks(items, menu);
  Button* freeCoins = IconButton(items, "ShowRewardedAd", pictures::kVideo, "FREE COINS", kRight, {170, 170}, {-40, 60},
                                 ui::kButtonDark);
  // The amount is fixed text and is not read from the reward, so a changed reward needs this
  // caption changed too.
  Text* amount = Title(&freeCoins->gameObject(), "Amount", "+1000", kTop, {200, 50}, {0, 20}, 40);
  amount->color = ui::kGold;
  // Only the click sound is bound here; the advert request is added later through the returned
  // parts.
  OnPress(freeCoins, &menu, &MainMenu::ButtonClickSound);
  parts.freeCoins = freeCoins;
  return parts;
}

void BuildCoinCounter(GameObject* canvas) {
  Image* card = Card(canvas, "CoinCounter", kTopRight, {330, 100}, {-30, -30});
  card->raycastTarget = false;
  fe::Picture(&card->gameObject(), "Coin", pictures::kCoin, kLeft, {78, 78}, {14, 0});
  Text* count = ui::Label(&card->gameObject(), "Coins", "0", kRight, {220, 80}, {-24, 0}, 52, TextAnchor::MiddleRight, true);
  count->color = ui::kGold;
  auto* counter = card->gameObject().AddComponent<CurrencyUi>();
  counter->_coinsText = count;
}

namespace {

// The picture row: three buttons side by side under the sliders' span, the chosen one lit, and
// a line saying a press counts at once (the world behind the menu shows it).
void BuildQualityRow(GameObject* box, GameObject* screen, float y) {
  ui::Label(box, "QualityLabel", "PICTURE", kCentre, {320, 60}, {-265, y}, 38, TextAnchor::MiddleLeft, true);
  const struct {
    const char* name;
    const char* caption;
    void (QualitySettings::*op)();
  } choices[] = {{"QualityAuto", "AUTO", &QualitySettings::ChooseAuto},
                 {"QualityLow", "LOW", &QualitySettings::ChooseLow},
                 {"QualityHigh", "HIGH", &QualitySettings::ChooseHigh}};
  BuildScope scope;
  auto* quality = screen->AddComponent<QualitySettings>();
  // The colours are handed over as data; the buttons themselves are all made in the dark one, so
  // none is lit as built.
  quality->chosenColour = ui::kButton;
  quality->otherColour = ui::kButtonDark;
  // Pointers to the component's fields, in the same order as the choices above. The loop pairs
  // them by index, so reordering one list alone would light the wrong button.
  Ref<Image>* faces[] = {&quality->AutoFace, &quality->LowFace, &quality->HighFace};
  // The centres come out at -20, 130 and 280. With 140-wide buttons the row runs from -90 to 350,
  // exactly the span of the 440-wide sliders centred on 130.
  float x = -20;
  for (int i = 0; i < 3; ++i) {
    Button* b = FaceButton(box, choices[i].name, choices[i].caption, kCentre, {140, 72}, {x, y}, ui::kButtonDark);
    OnPress(b, quality, choices[i].op);
    *faces[i] = b->gameObject().GetComponent<Image>();
    x += 150;
  }
  Text* note = ui::Label(box, "QualityNote", "CHANGES THE PICTURE AT ONCE", kCentre, {440, 36}, {130, y - 56}, 26,
                         TextAnchor::MiddleCenter);
  note->color = ui::kGold;
}

}  // namespace

// The sound, look and quality components all sit on the screen object, while their widgets sit in
// the box inside it. The screen is passed through ui::Hidden only at the end, once everything is
// wired.
void BuildSettingsPanel(GameObject* canvas, MainMenu& menu) {
  GameObject* screen = Screen(canvas, "SettingsPanel");
  Image* box = Card(screen, "Box", kCentre, {900, 900}, {0, 0}, kDialog);
  GameObject* b = &box->gameObject();
  Title(b, "Title", "SETTINGS", kTop, {900, 110}, {0, -30}, 72);
  Slider* sliders[4] = {};
  const char* names[] = {"MasterSlider", "MusicSlider", "SFXSlider", "LookSlider"};
  const char* captions[] = {"MASTER", "MUSIC", "EFFECTS", "LOOK SPEED"};
  for (int i = 0; i < 4; ++i) {
    // The rows fall at 245, 133, 21 and -91. A fifth slider would land at -203, on top of the
    // picture row at -205.
    const float y = 245.0f - 112.0f * static_cast<float>(i);
    ui::Label(b, std::string(names[i]) + "Label", captions[i], kCentre, {320, 60}, {-265, y}, 38,
              TextAnchor::MiddleLeft, true);
    Slider* s = ui::ProgressSlider(b, names[i], kCentre, {440, 34}, {130, y});
    // The same widget makes the loading bars; here the player drags it, so interaction is switched
    // on explicitly.
    s->interactable = true;
    Image* handle = fe::Picture(&s->gameObject(), "Handle", pictures::kRound, kCentre, {56, 56}, {0, 0});
    // The knob takes no presses, which leaves a drag begun on it to the slider underneath.
    handle->raycastTarget = false;
    s->handleRect = handle->gameObject().GetComponent<RectTransform>();
    sliders[i] = s;
  }
  // The sliders go in by position as master, music and effects, so the order of the name and
  // caption lists matters. The fourth belongs to the look settings below.
  SoundSettings* settings = AddSoundSettings(*screen, sliders[0], sliders[1], sliders[2]);
  {
    BuildScope scope;
    auto* look = screen->AddComponent<LookSettings>();
    look->SensitivitySlider = sliders[3];
    // Takes no argument, so the slider reference has to be set before this call.
    look->ConnectSlider();
  }
  BuildQualityRow(b, screen, -205.0f);
  Button* ok = FaceButton(b, "CloseSettingsPanel", "OK", kBottom, {280, 100}, {0, 32}, ui::kGreen);
  // OK calls the sound settings and then closes the panel; it makes no call to the look or quality
  // components.
  OnPress(ok, settings, &SoundSettings::UpdateValues);
  OnPress(ok, &menu, &MainMenu::CloseSettingsPanel);
  menu.SettingsPanel = ui::Hidden(screen);
}

}  // namespace wr
