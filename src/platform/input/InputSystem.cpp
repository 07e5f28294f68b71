/*
 * Ties the shared input state to the engine's frame and wipes it at both ends of the system's
 * life.
 */
#include "platform/input/InputSystem.hpp"

#include "platform/input/Input.hpp"

namespace wr {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::BeginFrame() { Input::BeginFrame(); }

}  // namespace wr
