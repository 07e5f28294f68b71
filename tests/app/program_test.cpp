// The program as a user starts it: command lines that cannot work end at once with one line on
// standard error that names what is wrong.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace wr {
namespace {

struct ProgramOutcome {
  int status = -1;
  std::string text;  // standard output and error together
};

ProgramOutcome RunProgram(const std::string& env, const std::string& args) {
  const std::string cmd = env + " " + std::string(WR_WILDROAR_EXE) + " " + args + " 2>&1 </dev/null";
  ProgramOutcome out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out.text += buf;
  const int raw = pclose(p);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(Program, RefusesCommandLinesThatCannotWorkInOneLine) {
  struct Case {
    const char* env;
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir /nonexistent/never", 1,
       "wildroar: no display to open a window on"},
      {"", "--headless --script /tmp", 2, "wildroar: the script /tmp is a folder"},
      {"", "--headless --seconds 1e12", 2, "wildroar: --seconds needs a number of seconds from 0 to 604800"},
      {"", "--headless --seconds nan", 2, "wildroar: --seconds needs"},
      {"", "--dump-sounds /proc/wildroar/sounds", 2, "wildroar: --dump-sounds: cannot create the folder"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome o = RunProgram(c.env, c.args);
    EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.text;
    EXPECT_EQ(o.text.rfind(c.says, 0), 0u) << c.args << " said:\n" << o.text;
    EXPECT_EQ(o.text.find('\n'), o.text.size() - 1) << c.args << ": more than one line:\n" << o.text;
  }
}

TEST(Program, SaysAStoreWasMovedAsideWithoutBeingAskedToBeVerbose) {
  const std::string dir = std::string(WR_TEST_BINARY_DIR) + "/program_broken_store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/prefs.db") << "damaged";
  const ProgramOutcome o = RunProgram("", "--headless --data-dir " + dir + " --seconds 0");
  EXPECT_EQ(o.status, 0) << o.text;
  EXPECT_NE(o.text.find("wildroar: Prefs: '" + dir + "/prefs.db' was not a usable settings store"), std::string::npos)
      << o.text;
}

}  // namespace
}  // namespace wr
