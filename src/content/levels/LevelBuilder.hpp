#pragma once
// Makes the career levels' content from their files: for each level its spawn point, its
// objective tracker (or, for level 1, the tutorial script with its panels and controls) with
// every reference wired, and everything the file places. A level whose file is refused gets a
// panel naming the file and field instead, and never starts.

#include <string>

#include "content/levels/LevelData.hpp"

namespace wr {

class Camera;
class GameObject;
class GameUIManager;
struct HeightField;
struct WorldData;

struct LevelScene {
  const HeightField& heights;  // the world's ground
  const WorldData& world;      // where the cave and the bridge stand
  Camera* mainCamera = nullptr;  // what the objective markers project with
};

// Fills `level` (the inactive object of career level `number`) from data/levels/NN.json.
// Returns the refusal message, empty when the level was built.
std::string BuildCareerLevel(GameObject& level, int number, const LevelScene& scene);

void BuildObjectiveLevel(GameObject& level, const LevelData& data, const LevelScene& scene);
void BuildTutorialLevel(GameObject& level, const LevelData& data, const LevelScene& scene);
void BuildRefusedLevel(GameObject& level, const std::string& message);

// What the opening cut scene adds to the HUD once it is built: the fade that darkens while its
// image is shown, and the typewriter on the start objective panel.
void DressCutSceneHud(GameUIManager& hud);

// Describes the level content's own behaviours for the console.
void RegisterLevelContentTypes();

}  // namespace wr
