#pragma once
// The player's creature template: on a creature object made from its model, the gameplay
// parts: controller, locomotion, health, the claw and fire hit boxes, the fire breath, the jaw
// that holds prey, its voices, the trigger check, and the HUD's fly button for winged kinds.

#include <string>

namespace wr {

class GameObject;
struct CreatureModel;

// Equips `creature` (made by MakeCreature for `kind`) as the player's creature. Values come
// from data/creatures.json for `kind`.
void EquipPlayerCreature(GameObject& creature, const std::string& kind, const CreatureModel& model);

}  // namespace wr
