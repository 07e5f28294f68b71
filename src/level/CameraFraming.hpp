#pragma once
// How the follow camera frames one creature: how far behind the aim point it rests, how high
// above the creature's root it aims, and how far the player may zoom in and out. The creature's
// kind gives the values (data/creatures.json, "camera"); the spawner reads them once it has
// spawned the creature. A creature without one is framed by the spawner's own settings (25 m
// behind a point 1.5 withers heights up), which suit creatures some two metres tall.

#include "platform/Component.hpp"

namespace wr {

class CameraFraming : public Component {
 public:
  static void Describe();  // registers the class for the console

  float distance = 25.0f;     // metres behind the aim point, at rest
  float aimHeight = -1.0f;    // metres above the root; below 0: 1.5 x the withers height
  float minDistance = 3.0f;   // the closest zoom, metres
  float maxDistance = 40.0f;  // the farthest zoom, metres
};

}  // namespace wr
