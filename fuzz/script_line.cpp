// The console's line splitter on any bytes: it answers words or an error, never a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptLine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  wr::SplitResult split = wr::SplitScriptLine(line);
  if (!split.error.empty() && !split.words.empty()) __builtin_trap();  // an error carries no words
  return 0;
}
