// The console's sound words against a headless game: their faults, and the game's own quiet rule.
#include <gtest/gtest.h>

#include "ScriptRunner.hpp"

namespace wr::test {
namespace {

using Result = ScriptOutcome;

// A fault in a script ends it with status 2, which keeps it apart from an expectation that merely
// fails.
TEST(AudioConsole, FaultsNameWhatIsMissing) {
  struct Case {
    const char* script;
    const char* fault;
  };
  // The Roar case first waits for a registry sound object to exist; otherwise it would stop at the
  // missing registry and never reach the unknown name.
  const Case cases[] = {
      {"expect sound GamePlay == false\n", "there is no sound registry (AudioManager) yet"},
      {"sound play GamePlay\n", "there is no sound registry (AudioManager) yet"},
      {"sound GamePlay\n", "usage: sound play NAME | sound stop NAME"},
      {"start\nuntil exists AudioManager/Sound_0_ButtonClick == true within 1\nexpect sound Roar == false\n",
       "the registry has no sound named 'Roar'"},
      {"expect mixer Ambience == 0\n", "mixer: no parameter named 'Ambience' (Master, Music or SFX)"},
  };
  for (const Case& c : cases) {
    const Result r = RunScript(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << c.script << "\n  said: " << r.err;
  }
}

TEST(AudioConsole, PlaysAndStopsThroughTheRegistry) {
  // TypeSound loops in the game's table, so it is still playing after the run of 5 and only the
  // stop ends it. Roar is not in the registry: play and stop pass over it, whereas an expect on it
  // is a fault.
  const Result r = RunScript(
      "start\n"
      "until exists AudioManager/Sound_11_TypeSound == true within 1\n"
      "sound play TypeSound\n"
      "run 5\n"
      "expect sound TypeSound == true\n"
      "sound stop TypeSound\n"
      "expect sound TypeSound == false\n"
      "sound play Roar\n"  // as the game's own call: ignored
      "sound stop Roar\n"
      "print mixer Master\n");
  // This also covers the expect lines inside the script, as a failed one would make the status
  // nonzero.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"value\":0"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace wr::test
