// The avatar panel and the name box.
#include <string>

#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuLayout.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "frontend/AvatarsSel.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace fe;

constexpr std::size_t kNameLimit = 16;  // code points of a player name
constexpr int kAvatarColumns = 4;

void AvatarButton(GameObject* grid, AvatarsSel& profile, MainMenu& menu, int id) {
  // Ids fill the grid row by row, 200 apart: id 5 is row 1, column 1, at (-100, -100). Two rows
  // fit the 420 high grid; a third would sit at -300, below it.
  const int row = id / kAvatarColumns, column = id % kAvatarColumns;
  const glm::vec2 at{(static_cast<float>(column) - 1.5f) * 200.0f, (0.5f - static_cast<float>(row)) * 200.0f};
  Button* button = ui::MakeButton(grid, "SelectAvatar" + std::to_string(id), "", kCentre, {170, 170}, at, Color::White());
  button->gameObject().GetComponent<Image>()->picture = profile.Avatars[static_cast<std::size_t>(id)];
  // The fe:: prefix tells this function from the wr::Picture type that Painter produces, whose
  // name would clash where both are visible.
  Image* border = fe::Picture(&button->gameObject(), "Border", pictures::kRing, kCentre, {196, 196}, {0, 0}, ui::kGold);
  ui::Hidden(&border->gameObject());
  // The caller's loop runs in id order, so a border's index matches its avatar's, provided the
  // list was empty before.
  profile.avatarBorders.push_back(border);
  // The listener outlives this call, so it holds Refs and tests each before use rather than
  // keeping the plain references.
  Ref<AvatarsSel> ref(&profile);
  Ref<MainMenu> sounds(&menu);
  button->onClick.AddListener([ref, sounds, id] {
    if (sounds) sounds->ButtonClickSound();
    if (ref) ref->SelectAvatar(id);
  });
}

}  // namespace

// Avatars must be filled before this runs: one button is made per entry present now, and none is
// added later. The menu receives the finished panel already hidden.
void BuildAvatarPanel(GameObject* canvas, MainMenu& menu, AvatarsSel& profile) {
  GameObject* screen = Screen(canvas, "AvatarPanel");
  Image* box = Card(screen, "Box", kCentre, {1000, 760}, {0, 0}, kDialog);
  GameObject* b = &box->gameObject();
  Title(b, "Title", "CHOOSE YOUR AVATAR", kTop, {1000, 110}, {0, -30}, 68);
  GameObject* grid = &ui::Element(b, "Avatars", kCentre, {820, 420}, {0, 10})->gameObject();
  for (int id = 0; id < static_cast<int>(profile.Avatars.size()); ++id) AvatarButton(grid, profile, menu, id);

  Button* rename = FaceButton(b, "ChangeName", "EDIT NAME", kBottom, {320, 100}, {-180, 40}, ui::kBlue);
  OnPress(rename, &menu, &MainMenu::ButtonClickSound);
  OnPress(rename, &profile, &AvatarsSel::ChangeName);
  Button* close = FaceButton(b, "CloseAvatarPanel", "DONE", kBottom, {320, 100}, {180, 40}, ui::kGreen);
  OnPress(close, &menu, &MainMenu::CloseAvatarPanel);
  menu.AvatarPanel = ui::Hidden(screen);
}

void BuildNameBox(GameObject* canvas, MainMenu& menu, AvatarsSel& profile) {
  GameObject* screen = Screen(canvas, "ChangenameBox");
  Image* box = Card(screen, "Box", kCentre, {860, 460}, {0, 40}, kDialog);
  GameObject* b = &box->gameObject();
  Title(b, "Title", "WHAT IS YOUR NAME?", kTop, {860, 110}, {0, -30}, 60);

  Image* back = ui::Box(b, "NameInput", kCentre, {640, 100}, {0, 10}, {1, 1, 1, 0.95f});
  auto* field = back->gameObject().AddComponent<InputField>();
  field->SetCharacterLimit(kNameLimit);
  // Typed text and hint cover the same 600 by 90 area, so one can stand in the other's place.
  Text* typed = ui::Label(&back->gameObject(), "Text", "", kCentre, {600, 90}, {0, 0}, 48, TextAnchor::MiddleCenter, true);
  typed->color = {0.15f, 0.1f, 0.05f, 1};
  Text* hint = ui::Label(&back->gameObject(), "Placeholder", "Tap to type your name", kCentre, {600, 90}, {0, 0}, 40,
                         TextAnchor::MiddleCenter);
  hint->color = {0.45f, 0.4f, 0.35f, 1};
  // The field takes the typed label as a Text but the hint as a whole object.
  field->textComponent = typed;
  field->placeholder = &hint->gameObject();
  profile.NameInput = field;

  Button* save = FaceButton(b, "SaveName", "OK", kBottom, {300, 100}, {0, 40}, ui::kGreen);
  OnPress(save, &menu, &MainMenu::ButtonClickSound);
  OnPress(save, &profile, &AvatarsSel::SaveName);
  // The Ref is to the whole screen, so the dimming goes away with the box. No result of SaveName
  // is looked at: the box closes whatever the name was.
  Ref<GameObject> boxRef(screen);
  save->onClick.AddListener([boxRef] {
    if (boxRef) boxRef->SetActive(false);  // the box closes on its own confirm
  });
  profile.ChangenameBox = ui::Hidden(screen);
}

}  // namespace wr
