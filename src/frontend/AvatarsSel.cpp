/*
 * Keeps the player's avatar and name in the settings store and mirrors them in the menu. LoadStats
 * is the central path: it reads both values, repairs a bad avatar index and refreshes the menu's
 * picture and name. Start and SaveName both go through it, while SelectAvatar stores a choice and
 * moves the frame by itself.
 */
#include "frontend/AvatarsSel.hpp"

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

bool AvatarsSel::IsAvatar(int id) const { return id >= 0 && static_cast<std::size_t>(id) < Avatars.size(); }

void AvatarsSel::Start() {
  LoadStats();
  Prefs& prefs = Prefs::Current();
  if (prefs.GetInt(keys::kFirstTimeName, 0) <= 0) {
    // Marked as offered before the box opens, so it does not open by itself again even if the
    // player leaves without typing a name.
    prefs.SetInt(keys::kFirstTimeName, keys::kFirstTimeNameOffered);
    prefs.Save();
    if (ChangenameBox) ChangenameBox->SetActive(true);
  }
}

void AvatarsSel::LoadStats() {
  Prefs& prefs = Prefs::Current();
  int stored = prefs.GetInt(keys::kSelectedAvatar, 0);
  if (!IsAvatar(stored) && !Avatars.empty()) {
    // A stored index no button can give: a tampered or foreign store. Show the first avatar.
    Log::Write("SelectedAvatar " + std::to_string(stored) + " is not an avatar (0 to " +
               std::to_string(Avatars.size() - 1) + "); avatar 0 is shown");
    stored = 0;
  }
  selectedAvatar = stored;
  // Besides moving the selection frame, this writes the index back, so a replaced index is also
  // corrected in the store.
  SelectAvatar(selectedAvatar);
  if (profileImage1 && IsAvatar(selectedAvatar)) profileImage1->picture = Avatars[static_cast<std::size_t>(selectedAvatar)];
  playerName = prefs.GetString(keys::kPlayerName, "");
  if (nameText1) nameText1->SetText(playerName);
}

// Stores the choice at once, but leaves the menu's profile picture alone; that follows at the next
// LoadStats.
void AvatarsSel::SelectAvatar(int id) {
  if (!IsAvatar(id)) {
    Log::Write("SelectAvatar: " + std::to_string(id) + " is not an avatar");
    return;
  }
  selectedAvatar = id;
  // All frames go off first, so at most one stays lit whichever was chosen before.
  for (const Ref<Image>& border : avatarBorders)
    if (border) border->gameObject().SetActive(false);
  if (static_cast<std::size_t>(id) < avatarBorders.size() && avatarBorders[static_cast<std::size_t>(id)])
    avatarBorders[static_cast<std::size_t>(id)]->gameObject().SetActive(true);
  Prefs& prefs = Prefs::Current();
  prefs.SetInt(keys::kSelectedAvatar, id);
  prefs.Save();
}

void AvatarsSel::SaveName() {
  if (!NameInput) return;
  if (NameInput->text().empty()) NameInput->SetText(keys::kGuestName);
  Prefs& prefs = Prefs::Current();
  prefs.SetString(keys::kPlayerName, NameInput->text());
  prefs.Save();
  // Reading back what was just stored brings playerName and the menu label up to date.
  LoadStats();
}

void AvatarsSel::ChangeName() {
  if (NameInput) NameInput->SetText(playerName);
  if (ChangenameBox) ChangenameBox->SetActive(true);
}

void AvatarsSel::Describe() {
  WR_CLASS(AvatarsSel)
      .WR_FIELD(ChangenameBox)
      .WR_FIELD(Avatars)
      .WR_FIELD(avatarBorders)
      .WR_STATIC(selectedAvatar)
      .WR_FIELD(NameInput)
      .WR_FIELD(playerName)
      .WR_FIELD(profileImage1)
      .WR_FIELD(nameText1)
      .WR_OP(SaveName)
      .WR_OP(ChangeName)
      .WR_OP(LoadStats);
}

}  // namespace wr
