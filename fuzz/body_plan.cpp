// A creature's body plan (models/*.json) of any bytes: read and built into a model, or refused
// with a message naming the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/models/BodyPlanData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  wr::KindPlan plan;
  std::string error;
  if (!wr::ParseKindPlan(doc, "fuzz.json", plan, error)) {
    if (error.rfind("fuzz.json", 0) != 0) __builtin_trap();
    return 0;
  }
  (void)wr::BuildKind(plan);
  return 0;
}
