#pragma once
// The animals of the levels as data (data/animals.json): each kind's model, tag, temper,
// speeds, ranges, strike damage, health and cry; the companions; and where free mode puts
// its animals.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wr {

struct AnimalKind {
  std::string name;           // display name, also what kill tasks name
  std::string model;          // creature model and animator kind
  std::string tag = "Enemy";  // "Enemy", or "Rabbit" / "Chicken" for small prey
  bool wild = false;          // chases and strikes, or flees and freezes
  float runSpeed = 6;         // m/s chasing or fleeing
  float walkSpeed = 1.5f;     // m/s wandering
  float stopDistance = 2;     // metres short of the player a chaser aims
  float followRange = 10;     // metres
  float attackRange = 3;      // metres
  float offsetDist = 5;       // metres
  int damage = 0;             // points per strike
  float health = 100;         // hit points
  std::string cry;            // sound bank clip
  float cryVolume = 1;        // 0..1
};

struct CompanionKind {
  std::string name;
  std::string model;          // creature model
  std::string animator;       // animator kind with "Walk", "Run" and "Attack"
  std::string cry;            // played at each strike
  float followRange = 30, stopDistance = 4, offsetDist = 1;  // metres, toward the player
  float enemyFollowRange = 25, enemyAttackRange = 3;         // metres, toward its enemy
  float enemyChaseRunSpeed = 10;                             // m/s
  float enemyStopDistance = 2, enemyOffsetDistance = 1;      // metres
};

struct AnimalPlacement {
  std::string animal;  // an AnimalKind's name
  float x = 0, z = 0;  // world metres; the height comes from the ground
  float yaw = 0;       // degrees
};

struct AnimalsData {
  std::vector<AnimalKind> animals;
  std::vector<CompanionKind> companions;
  std::vector<AnimalPlacement> freeMode;

  const AnimalKind* Find(const std::string& name) const;
  const CompanionKind* FindCompanion(const std::string& name) const;
};

struct AnimalsLoad {
  AnimalsData data;   // valid when `error` is empty
  std::string error;  // the refused file's first fault, naming the field
};

AnimalsLoad ParseAnimals(const nlohmann::json& doc);
// Reads and checks data/animals.json.
AnimalsLoad LoadAnimals();
// The animals the game runs with, read once and kept; a refused file stops the program.
const AnimalsData& GameAnimals();

}  // namespace wr
