#pragma once
// Shows the chosen avatar picture on a panel other than the avatar panel.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class Image;

class AvatarLoader : public Behaviour {
 public:
  std::vector<std::string> Avatars;  // the same pictures as AvatarsSel's, in the same order
  Ref<Image> ProfileImage;           // where the chosen one is shown

  void Start() override;

  static void Describe();
};

}  // namespace wr
