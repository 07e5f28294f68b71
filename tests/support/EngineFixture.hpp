#pragma once
// A live engine for one test: built before the test's body, torn down after it even when an
// assertion fails. The engine owns the input, the store, the game clock, the random generator,
// the screen size, the live lists and caches, the log forgets its lines with it, and the game's
// class-wide values go back to their start when it is made and when it goes, so a test starts
// from the state a fresh run starts from and leaves nothing for the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace wr::test {

class EngineTest : public ::testing::Test {
 protected:
  Engine engine;  // the run under test
};

// The log lines written since the mark was made: a test reads what one step logged without
// wiping what came before.
class LogMark {
 public:
  LogMark() : from_(Log::TotalWritten()) {}
  std::vector<std::string> Lines() const { return Log::LinesSince(from_); }
  bool Contains(std::string_view text) const {
    const std::vector<std::string> lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

 private:
  std::uint64_t from_;  // Log::TotalWritten() when the mark was made
};

}  // namespace wr::test
