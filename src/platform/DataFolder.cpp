/*
 * Chooses the folder the game reads its data from and keeps the choice for the process. Find tests
 * candidates in order and records why each was refused, but stores nothing itself: its result
 * takes effect only once passed to Use. Until then Root gives the compiled-in source folder.
 */
#include "platform/DataFolder.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace wr {

namespace fs = std::filesystem;

namespace {

#ifndef WR_SOURCE_DATA_DIR
#define WR_SOURCE_DATA_DIR "data"
#endif
#ifndef WR_BUILD_DIR
#define WR_BUILD_DIR ""
#endif

fs::path& RootPath() {
  static fs::path root = WR_SOURCE_DATA_DIR;
  return root;
}

// A folder counts as the game's data when it holds the world file every scene needs.
std::string Refusal(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "not a folder";
  if (!fs::is_regular_file(folder / "world.json", ec)) return "no world.json in it";
  return {};
}

bool Inside(const fs::path& file, const fs::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(file, ec), b = fs::weakly_canonical(folder, ec);
  // Compares whole path components, not characters: /a/build-old/game is not inside /a/build,
  // though the text begins alike.
  const auto mismatch = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return mismatch.first == b.end();
}

fs::path OwnExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the empty path makes Find skip both candidates that depend on
  // the executable.
  return ec ? fs::path() : self;
}

}  // namespace

DataFolder::Lookup DataFolder::Find(const std::optional<fs::path>& given, fs::path executable) {
  Lookup out;
  std::vector<std::pair<fs::path, std::string>> candidates;  // folder, where it came from
  // The environment is consulted only without the option, and a variable set to nothing counts as
  // unset.
  if (given) candidates.emplace_back(*given, "--game-data");
  else if (const char* env = std::getenv("WILDROAR_DATA"); env && *env) candidates.emplace_back(env, "WILDROAR_DATA");
  if (executable.empty()) executable = OwnExecutable();
  if (!executable.empty()) {
    // Two steps up drop the file name and its folder: /opt/x/bin/game gives /opt/x/share/wildroar.
    candidates.emplace_back(executable.parent_path().parent_path() / "share" / "wildroar", "beside the program");
    if (Inside(executable, WR_BUILD_DIR)) candidates.emplace_back(WR_SOURCE_DATA_DIR, "the source tree");
  }
  for (const auto& [folder, from] : candidates) {
    const std::string why = Refusal(folder);
    if (why.empty()) {
      out.folder = folder;
      return out;
    }
    out.tried.push_back(folder.string() + " (" + from + ": " + why + ")");
    // A folder the user named is the only one considered: falling back would hide their mistake.
    if (from == "--game-data" || from == "WILDROAR_DATA") return out;
  }
  return out;
}

const fs::path& DataFolder::Root() { return RootPath(); }

void DataFolder::Use(fs::path folder) { RootPath() = std::move(folder); }

}  // namespace wr
