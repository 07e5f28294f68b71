/*
 * Tells whether a career level can be offered: its number must be in range and its file present
 * under the data folder.
 */
#include "content/levels/LevelCatalog.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/DataFiles.hpp"

namespace wr {

bool HasLevelData(int number) {
  if (number < 1 || number > kCareerLevelCount) return false;
  char name[32];
  std::snprintf(name, sizeof name, "levels/%02d.json", number);
  std::error_code error;
  return std::filesystem::is_regular_file(DataPath(name), error);
}

}  // namespace wr
