#pragma once
// Where the game's own files (data/*.json, the animators) are read from, found at run time so
// that any install prefix and a moved tree work, and an installed game never reads a checkout:
//   1. the folder given by --game-data or the WILDROAR_DATA environment variable;
//   2. ../share/wildroar beside the executable (an installed or relocated game);
//   3. the source tree's data/, only for an executable that lives in its own build tree.
// The first that holds the game's files wins; with none, the program stops and names them all.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wr {

class DataFolder {
 public:
  struct Lookup {
    std::filesystem::path folder;      // the chosen folder; empty when none holds the files
    std::vector<std::string> tried;    // every candidate, "PATH (why it was passed over)"
  };

  // Works out the folder by the order above. `given` is the --game-data value, if any;
  // `executable` the program's own path (empty: read from the system).
  static Lookup Find(const std::optional<std::filesystem::path>& given,
                     std::filesystem::path executable = {});

  // The folder the game reads from; set once at start (tests and tools that never call Use
  // read the source tree's data/, as before).
  static const std::filesystem::path& Root();
  static void Use(std::filesystem::path folder);
};

}  // namespace wr
