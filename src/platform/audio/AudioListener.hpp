#pragma once
// The ears of the scene, usually on the camera. The audio system hears from the first active
// listener; with none, from the world's origin facing +Z.

#include "platform/Component.hpp"

namespace wr {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  // The first listener whose object is active, or null.
  static AudioListener* Active();

 protected:
  void HandleActivate() override;
  void HandleDeactivate() override;
};

}  // namespace wr
