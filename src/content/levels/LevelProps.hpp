#pragma once
// The things a level file places, made into scene objects under the level's object: trigger
// volumes with their beacon and minimap icon, the level's animals and companions, coins,
// cages, doors, drinking pools, huts, a den's cave mouth, and the on-screen objective markers.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/LevelData.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Camera;
struct HeightField;
class PlayerLink;

// Heights of the ground under the level's places.
struct LevelGround {
  const HeightField& heights;
  glm::vec3 At(float x, float z, float up = 0) const;
  glm::vec3 At(const LevelPlace& p, float up = 0) const { return At(p.x, p.z, up); }
};

// A trigger volume tagged `tag`: a column `radius` wide and `height` tall standing on the
// ground, with a beacon the player can see and a minimap icon. Active unless `hidden`.
GameObject* MakeTriggerVolume(GameObject* parent, const std::string& name, const std::string& tag,
                              const LevelPlace& place, const LevelGround& ground, Color color, bool hidden,
                              float height = 14.0f);

// An animal of the level: its kind from data/animals.json with the file's overrides.
GameObject* MakeLevelAnimal(GameObject* parent, const LevelAnimal& animal, const LevelGround& ground,
                            const std::string& name);
// A mate or cub, waiting: its follower is switched off until the level lets it follow, and
// `link` hands it the player's creature as target when that is spawned.
GameObject* MakeLevelCompanion(GameObject* parent, const LevelCompanion& companion, const LevelGround& ground,
                               const std::string& name, PlayerLink& link);

GameObject* MakeLevelCoin(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index);
GameObject* MakeLevelCage(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index);
GameObject* MakeLevelDoor(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index);
GameObject* MakeLevelPool(GameObject* parent, const LevelPool& pool, const LevelGround& ground, int index);
GameObject* MakeLevelHut(GameObject* parent, const LevelHut& hut, const LevelGround& ground, int index);
// A cave mouth standing at a den that is not the world's own cave.
GameObject* MakeDenMouth(GameObject* parent, const LevelPlace& place, const LevelGround& ground);

// The level's spawn point "SpawnPoint", half a metre over the ground.
GameObject* MakeSpawnPoint(GameObject& level, const LevelPlace& at, const LevelGround& ground);
// The level's animals under its child "Animals" (returned), named by kind: "Wolf", "Wolf (1)".
GameObject* MakeLevelAnimals(GameObject& level, const std::vector<LevelAnimal>& list, const LevelGround& ground);
// Its coins, cages, doors and pools.
void MakePlacedThings(GameObject& level, const LevelData& data, const LevelGround& ground);

// An on-screen marker on `canvas` pointing at `target`; `link` fills in the player.
GameObject* MakeObjectiveMarker(GameObject* canvas, const std::string& name, GameObject* target, Camera* camera,
                                PlayerLink& link, Color color, float hideRange = 8.0f, float offsetUp = 3.0f);

}  // namespace wr
