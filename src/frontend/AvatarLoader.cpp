/*
 * Copies the picture at AvatarsSel's shared index once, at Start; an index outside the list leaves
 * the image as it was.
 */
#include "frontend/AvatarLoader.hpp"

#include "frontend/AvatarsSel.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Image.hpp"

namespace wr {

void AvatarLoader::Start() {
  const int id = AvatarsSel::selectedAvatar;
  if (ProfileImage && id >= 0 && static_cast<std::size_t>(id) < Avatars.size())
    ProfileImage->picture = Avatars[static_cast<std::size_t>(id)];
}

void AvatarLoader::Describe() {
  WR_CLASS(AvatarLoader)
      .WR_FIELD(Avatars)
      .WR_FIELD(ProfileImage);
}

}  // namespace wr
