#include "content/ContactSheetScene.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

constexpr int kColumns = 5;
constexpr float kCellWidth = 4.0f;     // metres of the grid plane per cell
constexpr float kFieldOfView = 30.0f;  // degrees, vertical
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kYaw = 118.0f;         // degrees: the flank towards the camera, the head a little in front

// Holds one motion at a chosen moment, or plays it on when `cyclesPerSecond` is not zero.
class SheetPoser : public Behaviour {
 public:
  const CreatureModel* model = nullptr;
  Motion motion = Motion::Walk;
  float phase = 0.3f;            // normalised motion time shown
  float cyclesPerSecond = 0.0f;  // zero: a still frame

  void Update() override {
    if (!model) return;
    if (!renderer_) renderer_ = gameObject().GetComponent<SkinnedMeshRenderer>();
    if (!renderer_) return;
    phase += Time::deltaTime() * cyclesPerSecond;
    CreaturePoser::Sample(*model, motion, phase, renderer_->pose);
  }

 private:
  SkinnedMeshRenderer* renderer_ = nullptr;  // on the same object
};

// How far across the screen a model spans when turned by kYaw: its length and width both show.
float ScreenWidthOf(const CreatureModel& m) {
  const float yaw = glm::radians(kYaw);
  return m.size.z * std::abs(std::sin(yaw)) + m.size.x * std::abs(std::cos(yaw));
}

void BuildSheet(SceneBuild& build) {
  build.Step([] {
    RenderSettings::ResetLook();
    const auto names = ModelLibrary::CreatureNames();
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    // Cells as tall as the screen's shape allows, so the grid fills the picture exactly.
    const float gridWidth = kCellWidth * kColumns;
    const float gridHeight = gridWidth / kAspect;
    const float cellHeight = gridHeight / static_cast<float>(rows);
    const float distance = gridHeight * 0.5f / std::tan(glm::radians(kFieldOfView * 0.5f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({35.0f, 25.0f, 0.0f});  // from behind the camera's left shoulder
    sun->AddComponent<Light>()->intensity = 1.0f;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.0f, 0.0f, -distance});
    camera->transform().LookAt({0.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>()->fieldOfView = kFieldOfView;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1920.0f, 1080.0f};

    for (std::size_t i = 0; i < names.size(); ++i) {
      const CreatureModel* model = ModelLibrary::Creature(names[i]);
      if (!model) continue;
      const int col = static_cast<int>(i) % kColumns;
      const int row = static_cast<int>(i) / kColumns;
      const float cx = -gridWidth * 0.5f + kCellWidth * (static_cast<float>(col) + 0.5f);
      const float bottom = gridHeight * 0.5f - cellHeight * static_cast<float>(row + 1);
      // Each model scaled to its cell, leaving room for the name underneath.
      const float scale = std::min(kCellWidth * 0.82f / std::max(ScreenWidthOf(*model), 0.01f),
                                   cellHeight * 0.7f / std::max(model->size.y, 0.01f));
      GameObject* o = GameObject::Create(names[i]);
      const float lift = model->winged ? cellHeight * 0.1f : 0.0f;  // hovering, clear of its name
      o->transform().SetPosition({cx - model->centre.z * std::sin(glm::radians(kYaw)) * scale,
                                  bottom + cellHeight * 0.2f + lift, 0.0f});
      o->transform().SetEulerAngles({0.0f, kYaw, 0.0f});
      o->transform().SetLocalScale(glm::vec3(scale));
      auto* skin = o->AddComponent<SkinnedMeshRenderer>();
      skin->mesh = MakeMesh(model->mesh, names[i]);
      skin->SetSkeleton(std::make_shared<const Skeleton>(model->skeleton));
      auto* poser = o->AddComponent<SheetPoser>();
      poser->model = model;
      poser->motion = model->winged ? Motion::Hover : Motion::Walk;

      GameObject* label = GameObject::Create("Label", canvas);
      const glm::vec2 anchor{(static_cast<float>(col) + 0.5f) / kColumns,
                             1.0f - (static_cast<float>(row) + 1.0f) / static_cast<float>(rows)};
      auto* rect = label->AddComponent<RectTransform>();
      rect->Place(anchor, {340.0f, 50.0f}, {0.0f, 10.0f});
      rect->pivot = {0.5f, 0.0f};  // centred over the bottom of the cell
      auto* text = label->AddComponent<Text>();
      text->font = FontFace::Title;
      text->fontSize = 34;
      text->alignment = TextAnchor::MiddleCenter;
      text->color = {1.0f, 0.96f, 0.85f, 1.0f};
      text->SetText(names[i]);
      label->AddComponent<Outline>()->effectDistance = {2.0f, -2.0f};
    }
  });
}

}  // namespace

void RegisterContactSheetScene(SceneManager& scenes) {
  WR_CLASS(SheetPoser).WR_FIELD(motion).WR_FIELD(phase).WR_FIELD(cyclesPerSecond);
  scenes.Register(kContactSheetSceneIndex, "Contact sheet", BuildSheet);
}

}  // namespace wr
