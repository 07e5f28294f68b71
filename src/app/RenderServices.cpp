// Rendering in a run. The scene components (cameras, lights, renderers, particles, the
// minimap) exist in every run, so their classes are described always; the renderer itself is
// added by the window run, so the console's screenshot works only there.
#include "app/Services.hpp"

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "content/QualityData.hpp"
#include "content/ShowcaseScene.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Water.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"

namespace wr {

using namespace consolewords;

void InstallRenderServices(Game&) {
  Renderer::Describe();
  MeshRenderer::Describe();
  SkinnedMeshRenderer::Describe();
  Camera::Describe();
  Light::Describe();
  ParticleSystem::Describe();
  Minimap::Describe();
  MinimapIcon::Describe();
  InstancedMeshRenderer::Describe();
  Water::Describe();
  WorldSpaceCanvas::Describe();
  RegisterShowcaseScene(Engine::Get().scenes());
  // The levels are the game's data; the window run picks one once it knows the driver, and the
  // settings panel may pick another at any time.
  PictureQuality::Current().Init(GameQuality());
}

void AddRenderConsole(ScenarioConsole& console) {
  // screenshot FILE: draws the current frame and saves it as a PNG (window runs only).
  console.AddCommand("screenshot", [](const std::vector<Word>& a) -> Fault {
    RenderSystem* renderer = RenderSystem::Find();
    if (!renderer) return ScenarioConsole::NotAvailable("screenshot", "a window (headless run)");
    if (a.size() != 1 || a[0].text.empty()) return {"usage: screenshot FILE"};
    if (const std::string error = renderer->SaveScreenshot(a[0].text); !error.empty()) return {"screenshot " + a[0].text + ": " + error};
    return {};
  });
  // drawcalls: draw calls of the last frame drawn (window runs only).
  console.AddExpression("drawcalls", 0, [](const std::vector<Word>&, Value& out) -> Fault {
    RenderSystem* renderer = RenderSystem::Find();
    if (!renderer) return ScenarioConsole::NotAvailable("drawcalls", "a window (headless run)");
    out = renderer->stats().drawCalls;
    return {};
  });
}

}  // namespace wr
