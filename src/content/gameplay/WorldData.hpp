#pragma once
// The open world of the gameplay scene as data: its size, the hills, the river, the water holes
// and how much scenery grows on it. The heights themselves are made from these by our own code.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/HeightField.hpp"

namespace wr {

struct WaterHole {
  glm::vec2 centre{0.0f};  // metres, world x and z
  float radius = 15.0f;    // metres
};

struct WorldData {
  int seed = 7;                 // scenery placement and the hills' noise
  float size = 640.0f;          // metres per side, centred on the origin
  int resolution = 257;         // height samples per side
  float hillHeight = 26.0f;     // metres from the lowest valley to the highest hill, roughly
  float hillScale = 150.0f;     // metres across a typical hill
  float riverX = 60.0f;         // the river's mean x, metres
  float riverWidth = 16.0f;     // metres
  float riverDepth = 3.5f;      // metres below the banks
  float riverMeander = 55.0f;   // metres the river swings either side
  float riverWavelength = 260.0f;  // metres of z per swing
  std::vector<WaterHole> waterHoles;
  int trees = 260, rocks = 140, grass = 6000;  // scenery counts
  glm::vec2 cave{-210.0f, -200.0f};            // where the cave mouth stands
  float bridgeZ = 40.0f;                       // where the bridge crosses the river

  float RiverCentreX(float z) const;  // the river's middle at world z
  float WaterLevel() const;           // world height of still water, metres
};

struct WorldLoad {
  WorldData data;     // valid when `error` is empty
  std::string error;  // the refused file's first fault
};

WorldLoad ParseWorld(const nlohmann::json& doc);
WorldLoad LoadWorld();          // reads and checks data/world.json
const WorldData& GameWorld();  // the world the game runs with; a refused file stops the program

// The heights: rolling hills, the river's bed and the water holes' basins. World placed (its
// origin at the south-west corner).
HeightField MakeWorldHeights(const WorldData& world);

}  // namespace wr
