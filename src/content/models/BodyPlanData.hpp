#pragma once
// A kind's shape as a level designer writes it: data/models/<kind>.json gives the body's
// proportions and colours, its coat pattern, how it moves and attacks, and the list of
// features (manes, horns, crests, wings...) the one builder adds onto the body. A broken file
// is refused with a message naming the file and the field.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/models/CreatureBuilder.hpp"

namespace wr {

// The body a plan is built on.
enum class BodyShape : std::uint8_t {
  FourLegged,  // the shared quadruped: torso, four jointed legs, neck, head, tail
  Bird,        // two legs, folded wings, a beak
};

// One feature added onto a built body. Which fields count depends on `type`; positions are in
// metres relative to the anchor the type names (the top of the skull, the tip of the snout...).
struct FeaturePlan {
  enum class Type : std::uint8_t {
    Mane, TailTuft, Horns, Tusks, Block, NeckCrest, BackCrest, NeckSpikes, BackSpikes,
    TailSpikes, TailSpade, Beard, Wool, Wings,
  };
  Type type = Type::TailTuft;
  std::vector<glm::vec3> path;   // horns and tusks: the left one, root to tip
  std::vector<float> radii;      // metres, one per path point
  glm::vec3 at{0.0f};            // block: centre, from the skull's top middle
  glm::vec3 size{0.1f};          // block: bottom width, bottom depth, height (metres)
  float topScale = 1.0f;         // block: the top face against the bottom
  bool mirrored = false;         // block: a second one on the other side
  float radius = 0.05f;          // mane, tuft: metres
  float length = 0.1f;           // beard; wings' arm (metres)
  float hand = 1.0f;             // wings: wrist to tip, metres
  float chord = 1.0f;            // wings: membrane depth at the body, metres
  float height = 0.1f;           // crests and spikes, metres
  float width = 0.04f;           // crest blades, metres
  float span = 0.4f;             // back crest: share of the body length it runs back
  int count = 3;                 // spikes
  int sides = 5;                 // horns and tusks: corners round
  glm::vec4 color{1.0f};         // main colour
  glm::vec4 color2{1.0f};        // second colour (mane locks, wool shade, wing membrane)
};

struct KindPlan {
  std::string kind;              // the name levels use: "lion", "zebra"
  BodyShape shape = BodyShape::FourLegged;
  BodyPlan body;                 // proportions and colours
  GaitStyle gait = GaitStyle::Walker;
  AttackStyle attack = AttackStyle::Bite;
  bool claws = false;            // a claw attack swipes a forepaw
  std::vector<FeaturePlan> features;
};

// Reads a plan from parsed JSON; `file` names it in messages ("lion.json"). False with
// "lion.json: neck.length: expected a number from 0.01 to 3" on the first fault.
bool ParseKindPlan(const nlohmann::json& json, const std::string& file, KindPlan& out, std::string& error);
// Reads and parses a plan file.
bool LoadKindPlan(const std::filesystem::path& path, KindPlan& out, std::string& error);

// The model a plan describes.
CreatureModel BuildKind(const KindPlan& plan);

}  // namespace wr
