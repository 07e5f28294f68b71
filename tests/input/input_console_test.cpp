// The console's axis and key words write the same input state the devices do.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.hpp"

namespace wr {
namespace {

using test::RunScript;
using Result = test::ScriptOutcome;

// Runs short console scripts and checks the exit status and error text. The first script shows
// that console axes keep their value from frame to frame, even the mouse axis, and that a key
// moves from down to held to up as frames pass. W also drives the Vertical axis, as a real key
// would.
TEST(InputConsole, AxisAndKeyHoldUntilChanged) {
  Result r = RunScript(R"(axis Horizontal -0.5
axis "Mouse X" 2
key W down
frames 1
expect axis Horizontal == -0.5
expect axis "Mouse X" == 2
expect key W == "down"
expect axis Vertical == 1
frames 1
expect key W == "held"
expect axis "Mouse X" == 2
key W up
axis Horizontal 0
frames 1
expect key W == "up"
expect axis Vertical == 0
expect axis Horizontal == 0
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(InputConsole, FaultsNameWhatIsWrong) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"axis Jump 1", "axis 'Jump': not an input axis (Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)"},
      {"axis Horizontal fast", "axis Horizontal: 'fast' is not a number"},
      {"key W sideways", "usage: key NAME down|up"},
      {"expect axis Jump == 0", "axis 'Jump': not an input axis"},
  };
  for (const Case& c : cases) {
    Result r = RunScript(std::string(c.line) + "\n");
    // A faulty line ends the script with status 2. The message is searched for within the error
    // text, so other text may surround it.
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << " -> " << r.err;
  }
}

}  // namespace
}  // namespace wr
