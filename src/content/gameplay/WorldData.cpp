/*
 * Makes the land from a few numbers and reads those numbers from world.json. Heights come from
 * layered value noise, into which the river and the water holes are sunk before the rim is raised.
 * RiverCentreX and WaterLevel are the common reference for the ground here and for the water,
 * bridge and levels built elsewhere, so a change to either moves them all. ParseWorld reports a
 * fault through the error text, and GameWorld keeps one checked copy for the whole run.
 */
#include "content/gameplay/WorldData.hpp"

#include <cmath>

#include "content/DataFiles.hpp"

namespace wr {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBaseHeight = 6.0f;  // the valley floor above zero, so riverbeds stay positive

// The casts to unsigned make negative cells and overflow wrap in a defined way, so a seed gives
// the same land each time.
std::uint32_t Hash(int x, int z, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^
                    static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

float Lattice(int x, int z, int seed) { return static_cast<float>(Hash(x, z, seed) & 0xffffu) / 65535.0f; }

// Smooth value noise in 0..1 at a point measured in lattice cells.
float ValueNoise(float x, float z, int seed) {
  // Floor, not a plain cast, keeps cells continuous below zero: -0.25 falls in cell -1 with
  // fraction 0.75, where a cast would give cell 0 and a negative fraction.
  const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
  const float fx = x - ix, fz = z - iz;
  // The curve is flat at 0 and 1, so neighbouring cells meet without a crease.
  const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
  const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * sx) * (1 - sz) + (c + (d - c) * sx) * sz;
}

float Hills(const WorldData& w, float x, float z) {
  float h = 0, amp = 1, total = 0, freq = 1.0f / w.hillScale;
  for (int octave = 0; octave < 4; ++octave) {
    // Each octave has a seed of its own, so the layers do not repeat one another's pattern.
    // Dividing by the summed amplitudes (about 1.74) keeps the result between 0 and hillHeight.
    h += amp * ValueNoise(x * freq, z * freq, w.seed + octave * 101);
    total += amp;
    amp *= 0.45f;
    freq *= 2.1f;
  }
  return w.hillHeight * h / total;
}

// How far below the surrounding ground a point lies: 1 in a channel's middle, 0 off its banks.
float Sink(float distance, float halfWidth, float bank) {
  if (distance >= halfWidth + bank) return 0;
  if (distance <= halfWidth) return 1;
  // With half width 8 and bank 10, distance 13 gives t = 0.5 and a sink of 0.5; 8 gives 1 and 18
  // gives 0.
  const float t = (distance - halfWidth) / bank;
  return 1 - t * t * (3 - 2 * t);
}

}  // namespace

// With the default values z = 0 gives 60, z = 65 gives 115 and z = 195 gives 5.
float WorldData::RiverCentreX(float z) const { return riverX + riverMeander * std::sin(2 * kPi * z / riverWavelength); }

// Hills never go below zero, so ground that no channel touches lies at least one metre above the
// water.
float WorldData::WaterLevel() const { return kBaseHeight - 1.0f; }

HeightField MakeWorldHeights(const WorldData& w) {
  HeightField f = HeightField::Flat(w.size, w.resolution, glm::vec3(-w.size / 2, 0, -w.size / 2));
  const float step = f.Spacing();
  for (int iz = 0; iz < w.resolution; ++iz) {
    for (int ix = 0; ix < w.resolution; ++ix) {
      const float x = -w.size / 2 + ix * step, z = -w.size / 2 + iz * step;
      float h = kBaseHeight + Hills(w, x, z);
      // Channels and basins: the ground sinks to below the water level there.
      float sink = Sink(std::abs(x - w.RiverCentreX(z)), w.riverWidth / 2, 10.0f);
      for (const WaterHole& hole : w.waterHoles)
        sink = std::max(sink, Sink(glm::length(glm::vec2(x, z) - hole.centre), hole.radius * 0.7f, hole.radius * 0.5f));
      const float bed = w.WaterLevel() - w.riverDepth;
      h = h * (1 - sink) + bed * sink;
      // The world's rim rises so nobody walks off the edge.
      const float edge = std::max(std::abs(x), std::abs(z)) - (w.size / 2 - 30);
      // Added after the sinking, so the river's ends climb as well. In a 640 world the rise starts
      // 290 from the centre and reaches 24 at the edge.
      if (edge > 0) h += edge * 0.8f;
      f.heights[static_cast<std::size_t>(iz * w.resolution + ix)] = h;
    }
  }
  return f;
}

WorldLoad ParseWorld(const nlohmann::json& doc) {
  WorldLoad load;
  WorldData& d = load.data;
  if (!doc.is_object()) {
    load.error = "world.json: expected an object";
    return load;
  }
  JsonFields root(doc, "world.json:");
  const nlohmann::json* river = nullptr;
  const nlohmann::json* cave = nullptr;
  // The chain stops at the first field that fails, so the error names the first fault. The river
  // and cave pointers are followed only when the whole chain succeeded.
  bool ok = root.Int("seed", d.seed, 0, 1 << 30) && root.Float("size", d.size, 200, 4000) &&
            root.Int("resolution", d.resolution, 33, 1025) && root.Float("hillHeight", d.hillHeight, 0, 200) &&
            root.Float("hillScale", d.hillScale, 10, 2000) && root.Int("trees", d.trees, 0, 20000) &&
            root.Int("rocks", d.rocks, 0, 20000) && root.Int("grass", d.grass, 0, 200000) &&
            root.Float("bridgeZ", d.bridgeZ, -2000, 2000) && root.Object("river", river) && root.Object("cave", cave);
  if (ok) {
    JsonFields r(*river, "world.json: river");
    ok = r.Float("x", d.riverX, -2000, 2000) && r.Float("width", d.riverWidth, 2, 200) &&
         r.Float("depth", d.riverDepth, 0.5f, 50) && r.Float("meander", d.riverMeander, 0, 1000) &&
         r.Float("wavelength", d.riverWavelength, 10, 10000);
    if (!ok) load.error = r.error();
  }
  if (ok) {
    JsonFields c(*cave, "world.json: cave");
    ok = c.Float("x", d.cave.x, -2000, 2000) && c.Float("z", d.cave.y, -2000, 2000);
    if (!ok) load.error = c.error();
  }
  // The list is optional: without it the world simply has no water holes.
  if (ok && doc.contains("waterHoles")) {
    if (!doc["waterHoles"].is_array()) {
      load.error = "world.json: waterHoles: expected a list";
      return load;
    }
    for (std::size_t i = 0; i < doc["waterHoles"].size() && ok; ++i) {
      JsonFields h(doc["waterHoles"][i], "world.json: waterHoles[" + std::to_string(i) + "]");
      WaterHole hole;
      ok = doc["waterHoles"][i].is_object() && h.Float("x", hole.centre.x, -2000, 2000) &&
           h.Float("z", hole.centre.y, -2000, 2000) && h.Float("radius", hole.radius, 2, 200);
      // An entry that is not an object fails before a field is read, which leaves the reader
      // without an error text, so one is made here.
      if (!ok) load.error = h.error().empty() ? "world.json: waterHoles[" + std::to_string(i) + "]: expected an object" : h.error();
      d.waterHoles.push_back(hole);
    }
  }
  // Only a fault among the top-level fields gets here without a text; the nested readers have
  // stored theirs already.
  if (!ok && load.error.empty()) load.error = root.error();
  return load;
}

WorldLoad LoadWorld() { return LoadDataFile<WorldLoad>(DataPath("world.json"), ParseWorld); }

const WorldData& GameWorld() {
  // Read once, on the first call; later edits to the file show only after a restart.
  static const WorldData world = RequiredData(LoadWorld()).data;
  return world;
}

}  // namespace wr
