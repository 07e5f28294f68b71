#pragma once
// Gives a creature's wings their material one second after it is shown.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Material.hpp"

namespace wr {

class SkinnedMeshRenderer;

class ChangeMat : public Behaviour {
 public:
  MaterialPtr _newMat;                 // the wing material
  Ref<SkinnedMeshRenderer> _wingSkin;  // the wings' renderer

  Routine changeMatCo();

  static void Describe();
  void OnEnable() override;
};

}  // namespace wr
