// quality.json of any bytes: read, or refused with a message naming the file; a level it accepts
// holds values the renderer can use as they stand.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/QualityData.hpp"

namespace {

bool Usable(const wr::QualityProfile& p) {
  return p.shadowMapSize >= 256 && p.shadowMapSize <= 4096 && (p.shadowMapSize & (p.shadowMapSize - 1)) == 0 &&
         std::isfinite(p.drawDistance) && p.drawDistance >= 0 && p.resolutionScale >= 0.25f &&
         p.resolutionScale <= 1.0f && p.grassDensity >= 0 && p.grassDensity <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  const wr::QualityLoad load = wr::ParseQuality(doc);
  if (!load.error.empty()) {
    if (load.error.rfind("quality.json", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!Usable(load.levels.low) || !Usable(load.levels.high)) __builtin_trap();
  return 0;
}
