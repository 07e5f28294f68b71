/*
 * One second after each enable, gives the wing renderer its new material, provided both are set by
 * then.
 */
#include "creature/ChangeMat.hpp"

#include "platform/Reflection.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace wr {

void ChangeMat::Describe() { WR_CLASS(ChangeMat).WR_FIELD(_wingSkin); }

void ChangeMat::OnEnable() { StartRoutine(changeMatCo()); }

Routine ChangeMat::changeMatCo() {
  co_await Wait{1.0};
  if (_wingSkin && _newMat) _wingSkin->SetMaterial(_newMat);
}

}  // namespace wr
