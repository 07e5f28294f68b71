/*
 * Turns toward Camera::main(), looked up at each step; without one the rotation is left alone.
 */
#include "creature/Lookat.hpp"

#include "platform/Reflection.hpp"
#include "platform/render/Camera.hpp"

namespace wr {

void Lookat::Describe() { WR_CLASS(Lookat); }

void Lookat::FixedUpdate() {
  if (Camera* cam = Camera::main()) transform().LookAt(cam->transform().position());
}

}  // namespace wr
