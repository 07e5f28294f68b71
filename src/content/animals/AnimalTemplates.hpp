#pragma once
// The animal and companion templates: a creature body from its model kind, made into an animal
// of the levels (navigation agent, cry, minimap icon, health, strike volume, carcass volume and
// its behaviour) or into the companion that follows the player.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

class GameObject;
struct HeightField;
struct AnimalKind;
struct AnimalsData;
struct CompanionKind;

// A fresh animal of `kind` under `parent` (a scene root when null); null, with a log line,
// when its model kind is unknown.
GameObject* MakeAnimal(const AnimalKind& kind, const glm::vec3& position, const glm::quat& rotation,
                       GameObject* parent = nullptr);
// A fresh companion, likewise.
GameObject* MakeCompanion(const CompanionKind& kind, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);

// Puts free mode's animals (from the data) into its content object, standing on the ground.
void FillFreeMode(GameObject& freeMode, const HeightField& ground, const AnimalsData& animals);
void FillFreeMode(GameObject& freeMode, const HeightField& ground);  // with the game's animal data

}  // namespace wr
