/*
 * Logs its label when the scene starts and, given a scene to go to, runs a coroutine that waits
 * out the delay before asking for an asynchronous load.
 */
#include "content/SceneStandIn.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

void SceneStandIn::Describe() {
  Reflection::Class<SceneStandIn>("SceneStandIn")
      .Field("label", &SceneStandIn::label)
      .Field("nextScene", &SceneStandIn::nextScene)
      .Field("delay", &SceneStandIn::delay);
}

void SceneStandIn::Start() {
  Log::Write(label + " is up");
  // Scene 0 is a valid target, so only negative numbers stay.
  if (nextScene >= 0) StartRoutine(MoveOn());
}

Routine SceneStandIn::MoveOn() {
  co_await Wait{delay};
  Log::Write(label + " loads scene " + std::to_string(nextScene));
  Engine::Get().scenes().LoadAsync(nextScene);
}

}  // namespace wr
