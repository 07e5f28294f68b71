#pragma once
// The player's profile: an avatar picture chosen from a fixed set and a name typed once. The
// name box opens by itself the very first time the menu is shown; an empty name is stored as
// "Guest". The menu's profile picture and name follow each LoadStats.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Image;
class InputField;
class Text;

class AvatarsSel : public Behaviour {
 public:
  Ref<GameObject> ChangenameBox;           // the name entry box
  std::vector<std::string> Avatars;        // avatar picture names; an avatar is its index
  std::vector<Ref<Image>> avatarBorders;   // selection frame of each avatar button, parallel to Avatars
  static inline int selectedAvatar = 0;    // the chosen avatar's index, shared with AvatarLoader
  Ref<InputField> NameInput;               // the name field of the box
  std::string playerName;                  // the stored name as last loaded
  Ref<Image> profileImage1;                // the profile picture shown in the menu
  Ref<Text> nameText1;                     // the name shown in the menu

  // Each avatar button calls it with its own index.
  void SelectAvatar(int id);
  void SaveName();    // the confirm button of the name box
  void ChangeName();  // the edit-name button
  void LoadStats();

  void Start() override;

  static void Describe();

 private:
  bool IsAvatar(int id) const;
};

}  // namespace wr
