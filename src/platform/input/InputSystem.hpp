#pragma once
// Takes part in the frame for input: at its start, rolls the key states over and applies what
// the window and the console queued since the last frame (see Input).

#include "platform/Engine.hpp"

namespace wr {

class InputSystem : public EngineSystem {
 public:
  InputSystem();            // a fresh run starts with nothing held
  ~InputSystem() override;  // and leaves nothing held behind

  void BeginFrame() override;
};

}  // namespace wr
