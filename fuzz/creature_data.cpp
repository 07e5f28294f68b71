// creatures.json of any bytes: parsed as JSON the way the game reads it, then read or refused with a
// message naming the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/creatures/CreatureData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  auto load = wr::ParseCreatures(doc);
  if (!load.error.empty() && load.error.rfind("creatures.json", 0) != 0) __builtin_trap();
  return 0;
}
