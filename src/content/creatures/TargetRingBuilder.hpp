#pragma once
// The target ring of the player's creature: a child object with the TargetRing behaviour and
// its two marks, thin see-through rings lying on the ground (pale for the claw, amber for the
// fire breath).

namespace wr {

class GameObject;

GameObject* MakeTargetRing(GameObject& creature);

}  // namespace wr
