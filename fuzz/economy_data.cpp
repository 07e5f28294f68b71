// economy.json of any bytes: read, or refused with a message naming the file.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/EconomyData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  auto load = wr::ParseEconomy(doc);
  if (!load.error.empty() && load.error.rfind("economy.json", 0) != 0) __builtin_trap();
  return 0;
}
