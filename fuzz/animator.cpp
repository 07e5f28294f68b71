// An animator file of any bytes: read, or refused with a message naming the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/anim/AnimatorController.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto load = wr::AnimatorController::FromText(text, "fuzz.json");
  if (!load.controller && load.error.rfind("fuzz.json", 0) != 0) __builtin_trap();
  return 0;
}
