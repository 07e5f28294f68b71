#pragma once
// What the bot sees in one frame, gathered the way a player takes it in: its own bars, the
// HUD's buttons and panels, the animals, huts and water around it, the level's tasks as the
// objective text and markers show them, and the companion at its heels. Reading only: nothing
// here changes the game.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bot/BotDecisions.hpp"

namespace wr {

class GameObject;

struct SeenCreature {
  bool present = false;       // a player creature is in play
  GameObject* object = nullptr;
  glm::vec3 position{0.0f};   // world, metres
  glm::vec3 forward{0, 0, 1}; // heading on the ground plane (unit)
  float health = 0, maxHealth = 100;    // hit points
  float stamina = 0, maxStamina = 100;  // the stamina bar's points
  bool canRun = true;         // not exhausted
  bool busy = false;          // a claw or fire is under way: the creature holds still
  bool dead = false;
  bool flying = false;        // off the ground in flight
  bool canFly = false;        // its kind has wings
  float clawReach = 2.0f;     // metres from its origin to the far end of the claw's reach
  float fireReach = 6.0f;     // metres from its origin to the far end of the flame
  float runSpeed = 10.0f;     // metres per second at a run
};

struct SeenAnimal {
  GameObject* object = nullptr;
  glm::vec3 position{0.0f};
  std::string kind;           // its name label
  float health = 0;
  bool wild = false;          // chases and strikes
  bool dead = false;          // killed: a carcass while its object stays
  bool pacified = false;      // made peace (alive but out of the fight)
  bool catchable = false;     // small prey caught in the jaws by running into it: a meal, never a kill
  bool visible = true;        // in the camera's view
  float distance = 0;         // metres from the creature on the ground plane
};

struct SeenHut {
  GameObject* object = nullptr;
  glm::vec3 position{0.0f};   // nearest point of its walls to the creature
  float health = 0;
};

struct BotView {
  double time = 0;            // game seconds since the run began
  SeenCreature self;
  std::vector<SeenAnimal> animals;
  std::vector<SeenHut> huts;
  std::vector<glm::vec3> water;  // for each water volume, a spot just inside its edge nearest the creature, at its surface

  bool controlsOn = false;    // the joystick is shown: the player has control
  bool freeMode = false;
  int level = 0;              // career level being played (0 in free mode)

  // The level's tasks, as the objective text, task panel and markers show them.
  bool hasTracker = false;
  int killsNeeded = 0, kills = 0;
  std::string wantedKind;     // a kind that must be among the kills, while it still is needed
  bool killsFirst = false;    // the objective asks for the kills before the place (a named kind)
  GameObject* firstPlace = nullptr;   // the first task's place, while its marker shows
  GameObject* home = nullptr;         // the cave or den, while it is open
  GameObject* bridge = nullptr;       // the bridge to burn, while it stands
  bool bridgeBurning = false;         // the fire has caught it
  GameObject* companion = nullptr;    // the mate or cub, once it follows
  float companionRange = 30;          // metres within which it keeps following
  bool companionHome = false;         // it has entered the home volume
  bool partnerLevel = false;          // a companion joins the creature's fights
  bool homeReached = false;           // the home task is done

  // The HUD's buttons (null when the HUD has none).
  GameObject* claw = nullptr;
  GameObject* fire = nullptr;
  GameObject* jump = nullptr;
  GameObject* fly = nullptr;
  GameObject* eat = nullptr;
  GameObject* drink = nullptr;
  GameObject* panelOk = nullptr;   // the OK of an objective panel waiting to be read

  // The end of a play, as its panel shows.
  bool levelComplete = false, levelFailed = false, freeModeOver = false, tutorialComplete = false;
  bool refused = false;       // the level's file was refused
  std::string failText;       // the failed or free-mode panel's title
};

// Looks at the running game. `onScreenOnly` marks animals the camera does not show as unseen.
BotView Look(bool onScreenOnly);

// The nearest point of an object's colliders' bounds to `from` (its position when it has none).
glm::vec3 NearestPointOf(const GameObject& o, const glm::vec3& from);
// The middle of an object's colliders' bounds (its position when it has none).
glm::vec3 MiddleOf(const GameObject& o);

}  // namespace wr
