// The program as a user starts it: command lines that cannot work end at once with one line on
// standard error that names what is wrong.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace wr {
namespace {

// A status of -1 means the program gave no exit code, either because the pipe did not open or
// because the child was ended by a signal. No test here expects -1, so both count as failures.
struct ProgramOutcome {
  int status = -1;
  std::string text;  // standard output and error together
};

// Goes through the shell: env is put in front of the program's path as it stands, so it is either
// empty or a whole `env -u NAME` command. The shell splits args into words, so paths passed in
// must hold no spaces or shell characters.
ProgramOutcome RunProgram(const std::string& env, const std::string& args) {
  // popen reads only standard output, so 2>&1 puts the errors into the same pipe, where the tests
  // can count lines over both. Input from /dev/null ends at once, so the program cannot sit
  // waiting on a terminal.
  const std::string cmd = env + " " + std::string(WR_WILDROAR_EXE) + " " + args + " 2>&1 </dev/null";
  ProgramOutcome out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  // A line longer than the buffer arrives in several pieces, which the appending joins again. The
  // loop runs to the end of the output before pclose, so the program is never cut off while
  // writing.
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out.text += buf;
  // pclose waits for the child and returns a wait status, not an exit code, so it has to be
  // unpacked before it can be compared with 1 or 2.
  const int raw = pclose(p);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Each case must give the exact exit status, start with the expected words and print a single
// line.
TEST(Program, RefusesCommandLinesThatCannotWorkInOneLine) {
  struct Case {
    const char* env;
    const char* args;
    int status;
    // Compared with the start of the output only. An entry that ends in a newline therefore fixes
    // the whole line, while one without leaves the rest of the message open.
    const char* says;
  };
  // The failures are chosen to happen on any Linux machine: /proc takes no new folders even from
  // root, and /dev/null cannot be a parent folder. The first case unsets the display variables so
  // that a desktop behaves like a bare server. "nan" has its own case because it compares false
  // with both ends of a range.
  const Case cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir /nonexistent/never", 1,
       "wildroar: no display to open a window on"},
      {"", "--headless --script /tmp", 2, "wildroar: the script /tmp is a folder"},
      {"", "--headless --seconds 1e12", 2, "wildroar: --seconds needs a number of seconds from 0 to 604800"},
      {"", "--headless --seconds nan", 2, "wildroar: --seconds needs"},
      {"", "--dump-sounds /proc/wildroar/sounds", 2,
       "wildroar: --dump-sounds: cannot create the folder /proc/wildroar/sounds: /proc does not take new folders\n"},
      {"", "--headless --data-dir /proc/wildroar --seconds 0", 2,
       "wildroar: --data-dir: cannot create the folder /proc/wildroar: /proc does not take new folders\n"},
      {"", "--headless --data-dir /dev/null/wildroar --seconds 0", 2,
       "wildroar: --data-dir: cannot create the folder /dev/null/wildroar: /dev/null is a file, not a folder\n"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome o = RunProgram(c.env, c.args);
    EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.text;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(o.text.rfind(c.says, 0), 0u) << c.args << " said:\n" << o.text;
    // The first newline must also be the last character. Empty output would pass here, since npos
    // equals 0 - 1 in size_t, but the check above already fails on it.
    EXPECT_EQ(o.text.find('\n'), o.text.size() - 1) << c.args << ": more than one line:\n" << o.text;
  }
}

// A damaged settings store does not stop the run: the exit status stays 0 and the notice may stand
// anywhere in the output.
TEST(Program, SaysAStoreWasMovedAsideWithoutBeingAskedToBeVerbose) {
  const std::string dir = std::string(WR_TEST_BINARY_DIR) + "/program_broken_store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the damaged file is on disk
  // before the program starts.
  std::ofstream(dir + "/prefs.db") << "damaged";
  const ProgramOutcome o = RunProgram("", "--headless --data-dir " + dir + " --seconds 0");
  EXPECT_EQ(o.status, 0) << o.text;
  EXPECT_NE(o.text.find("wildroar: Prefs: '" + dir + "/prefs.db' was not a usable settings store"), std::string::npos)
      << o.text;
}

// A copy of the game's data with one file broken at a time: the game stops before anything else
// with one line naming the file and the field.
TEST(Program, AMissingOrBrokenDataFileStopsTheGameNamingIt) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(WR_TEST_BINARY_DIR) / "program_broken_data";
  // Clears what an interrupted run left behind; fs::copy without an overwrite option, and
  // copy_file further down, both fail on files that already exist.
  fs::remove_all(data);
  fs::copy(WR_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
  // A case breaks its file in one of three ways, tried in this order: change or drop a field,
  // replace the whole text, or delete the file.
  struct Case {
    const char* file;
    const char* pointer;  // JSON pointer of the field to break; null: `text` replaces the file
    nlohmann::json value;  // what the field becomes; null: the field is left out
    const char* text;     // null with no pointer: the file is removed
    std::string says;
  };
  // The file named in the message can differ from the one broken: with "dragon" gone from
  // creatures.json, the fault is reported at the entry of economy.json that refers to it.
  const Case cases[] = {
      {"economy.json", nullptr, nullptr, nullptr, "wildroar: economy.json: cannot be read"},
      {"economy.json", "/wallet/startingCoins", "lots", nullptr,
       "wildroar: economy.json: wallet.startingCoins: expected a whole number\n"},
      {"creatures.json", nullptr, nullptr, "{\"creatures\": ", "wildroar: creatures.json: not valid JSON\n"},
      {"creatures.json", "/creatures/dragon", nullptr, nullptr,
       "wildroar: economy.json: creatures[2].kind: creatures.json has no creature \"dragon\"\n"},
      {"sounds.json", "/sounds/0/volume", 2, nullptr,
       "wildroar: sounds.json: sounds[0].volume: expected a number from 0 to 1, got 2\n"},
      {"animals.json", "/animals/0/runSpeed", "fast", nullptr, "wildroar: animals.json: animals[0].runSpeed:"},
      {"ads.json", "/showTestAds", 1, nullptr, "wildroar: ads.json: showTestAds: expected true or false\n"},
      {"store.json", "/moreGames", "file:///etc/passwd", nullptr, "wildroar: store.json: moreGames: expected an http"},
      {"world.json", "/river/width", nullptr, nullptr, "wildroar: world.json: river.width: expected a number\n"},
      {"models/zebra.json", nullptr, nullptr, nullptr, "wildroar: models/zebra.json: cannot be read"},
      {"timings.json", "/level/completeDelay", -1, nullptr,
       "wildroar: timings.json: level.completeDelay: expected a number from 0 to 60"},
      {"particles.json", "/effects/clawSpark/spread", 3, nullptr,
       "wildroar: particles.json: effects.clawSpark.spread: expected a number from 0 to 1.5\n"},
      {"particles.json", "/effects/runDust", nullptr, nullptr,
       "wildroar: particles.json: effects: no effect \"runDust\", which the game plays\n"},
      {"quality.json", "/low/grassDensity", 2, nullptr,
       "wildroar: quality.json: low.grassDensity: expected a number from 0 to 1\n"},
      {"animators/lion.json", nullptr, nullptr, "[]", "wildroar: " + (data / "animators/lion.json").string()},
  };
  for (const Case& c : cases) {
    const fs::path file = data / c.file;
    // The intact copy sits beside the original, as in economy.json.kept, and is there while the
    // program runs.
    const fs::path kept = file.string() + ".kept";
    fs::copy_file(file, kept);
    if (c.pointer) {
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
      const nlohmann::json::json_pointer field(c.pointer);
      // For /river/width the parent is /river and the last part is width, so the key is erased
      // from the river object. Erasing by key works on objects only, so an array element cannot be
      // left out this way.
      if (c.value.is_null()) doc[field.parent_pointer()].erase(field.back());
      else doc[field] = c.value;
      std::ofstream(file, std::ios::trunc) << doc.dump();
    } else if (c.text) {
      std::ofstream(file, std::ios::trunc) << c.text;
    } else {
      fs::remove(file);
    }
    const ProgramOutcome o = RunProgram("", "--headless --seconds 0 --game-data " + data.string());
    // EXPECT rather than ASSERT, so that a failing case still reaches the rename that restores its
    // file.
    EXPECT_EQ(o.status, 2) << c.file << "\n" << o.text;
    EXPECT_EQ(o.text.rfind(c.says, 0), 0u) << c.file << " said:\n" << o.text;
    EXPECT_EQ(o.text.find('\n'), o.text.size() - 1) << c.file << ": more than one line:\n" << o.text;
    // Replaces the broken file, or fills the gap where it was deleted, so the next case again
    // starts with one fault only.
    fs::rename(kept, file);
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace wr
