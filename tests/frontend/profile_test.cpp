// The avatar and the player's name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/AvatarLoader.hpp"
#include "frontend/AvatarsSel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Checks the avatar choice and the player's name from the stored settings through to the pictures
// and text on screen. Build assembles an AvatarsSel with four avatars and a closed name box, and a
// frame must run before its start-up results can be read. The chosen index is kept both in the
// settings and in a static field, and AvatarLoader shows its picture from that static field.
class Profile : public ::testing::Test {
 protected:
  void Build() {
    BuildScope scope;
    GameObject* root = GameObject::Create("Profile");
    box = GameObject::Create("ChangenameBox", root);
    // The box starts closed, so finding it open after a frame shows that the start-up code opened
    // it.
    box->SetActive(false);
    input = GameObject::Create("NameInput", box)->AddComponent<InputField>();
    profileImage = GameObject::Create("ProfileImage", root)->AddComponent<Image>();
    nameText = GameObject::Create("Name", root)->AddComponent<Text>();
    sel = root->AddComponent<AvatarsSel>();
    sel->ChangenameBox = box;
    sel->NameInput = input;
    sel->profileImage1 = profileImage;
    sel->nameText1 = nameText;
    for (int i = 0; i < 4; ++i) {
      sel->Avatars.push_back("avatar" + std::to_string(i));
      sel->avatarBorders.push_back(GameObject::Create("Border" + std::to_string(i), root)->AddComponent<Image>());
    }
  }

  void Frame() { engine.Frame(1.0 / 60); }
  int Framed() const {
    int which = -1;
    // Gives the index of the one visible border, -1 if there is none and -2 if there are several:
    // with 1 and 3 visible, it goes from 1 to -2.
    for (std::size_t i = 0; i < sel->avatarBorders.size(); ++i)
      if (sel->avatarBorders[i]->gameObject().activeSelf()) which = which == -1 ? static_cast<int>(i) : -2;
    return which;
  }

  Engine engine;
  AvatarsSel* sel = nullptr;
  GameObject* box = nullptr;
  InputField* input = nullptr;
  Image* profileImage = nullptr;
  Text* nameText = nullptr;
};

TEST_F(Profile, FirstStartOpensTheNameBoxOnceAndAnEmptyNameBecomesGuest) {
  Build();
  Frame();
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(Prefs::Current().GetInt("firstTime", 0), 2);
  EXPECT_EQ(Framed(), 0);
  EXPECT_EQ(profileImage->picture, "avatar0");
  EXPECT_EQ(nameText->text(), "");

  sel->SaveName();
  EXPECT_EQ(Prefs::Current().GetString("PlayerName"), "Guest");
  EXPECT_EQ(nameText->text(), "Guest");

  input->SetText("   ");  // only the empty text becomes Guest
  sel->SaveName();
  EXPECT_EQ(Prefs::Current().GetString("PlayerName"), "   ");

  // A later start does not open the box; ChangeName does, filled with the stored name.
  Destroy(&sel->gameObject());
  Frame();
  // Build points the fixture's fields at new objects, while the stored settings remain. That is
  // what makes this a later start rather than a first one.
  Build();
  Frame();
  EXPECT_FALSE(box->activeSelf());
  sel->ChangeName();
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(input->text(), "   ");
}

TEST_F(Profile, PickingAnAvatarMovesTheFrameAtOnceAndTheProfilePictureAtTheNextLoad) {
  // The value 2 is what a first start leaves behind, so the name box stays closed here.
  Prefs::Current().SetInt("firstTime", 2);
  Build();
  Frame();
  sel->SelectAvatar(2);
  EXPECT_EQ(Framed(), 2);
  EXPECT_EQ(Prefs::Current().GetInt("SelectedAvatar"), 2);
  EXPECT_EQ(AvatarsSel::selectedAvatar, 2);
  EXPECT_EQ(profileImage->picture, "avatar0");
  // Saving the name also reloads the profile, and that reload is what brings in the new picture.
  sel->SaveName();
  EXPECT_EQ(profileImage->picture, "avatar2");
}

TEST_F(Profile, AStoredIndexNoButtonCanGiveShowsTheFirstAvatar) {
  // Valid indexes here are 0 to 3. The stored 42 falls back to 0 and leaves a line in the log.
  Prefs::Current().SetInt("SelectedAvatar", 42);
  Build();
  Frame();
  EXPECT_EQ(AvatarsSel::selectedAvatar, 0);
  EXPECT_EQ(Framed(), 0);
  EXPECT_EQ(profileImage->picture, "avatar0");
  EXPECT_TRUE(Log::Contains("SelectedAvatar 42 is not an avatar"));
}

TEST_F(Profile, ALoaderShowsTheSharedChoice) {
  for (int chosen : {0, 3}) {
    // No AvatarsSel exists in this test, so the loader can only get the choice from the static
    // field.
    AvatarsSel::selectedAvatar = chosen;
    Image* image = nullptr;
    {
      BuildScope scope;
      GameObject* o = GameObject::Create("Loader");
      image = o->AddComponent<Image>();
      auto* loader = o->AddComponent<AvatarLoader>();
      loader->Avatars = {"a0", "a1", "a2", "a3"};
      loader->ProfileImage = image;
    }
    Frame();
    EXPECT_EQ(image->picture, "a" + std::to_string(chosen));
  }
}

}  // namespace
}  // namespace wr
