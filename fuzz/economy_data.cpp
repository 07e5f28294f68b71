// economy.json of any bytes: read, or refused with a message naming the file.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "content/EconomyData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  auto load = wr::ParseEconomy(doc);
  if (!load.error.empty() && load.error.rfind("economy.json", 0) != 0) __builtin_trap();
  return 0;
}
