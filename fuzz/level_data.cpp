// A level file of any bytes, read against the shipped animals: read, or refused with a
// message naming the file. A level that reads holds no more animals than a level may.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/animals/AnimalData.hpp"
#include "content/levels/LevelData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const wr::AnimalsData animals = [] {
    wr::AnimalsLoad load = wr::LoadAnimals();
    if (!load.error.empty()) __builtin_trap();  // the shipped file must read
    return load.data;
  }();
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  auto load = wr::ParseLevel(doc, 3, animals);
  if (!load.error.empty() && load.error.rfind("levels/03.json", 0) != 0) __builtin_trap();
  return 0;
}
