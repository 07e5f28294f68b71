/*
 * Reads the game's data files one after another and stops at the first fault. Each loader returns
 * a value and an error text, and a value is used only once its error is known to be empty. Two
 * checks go beyond a single file: the roster's kinds are looked up in the creature table, and the
 * effects the game plays in the particle table.
 */
#include "content/GameData.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/AudioContent.hpp"
#include "content/DataFiles.hpp"
#include "content/EconomyData.hpp"
#include "content/GameEffects.hpp"
#include "content/ParticleData.hpp"
#include "content/QualityData.hpp"
#include "content/TimingsData.hpp"
#include "content/ads/AdsData.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/creatures/CreatureData.hpp"
#include "content/frontend/StoreLinks.hpp"
#include "content/gameplay/WorldData.hpp"
#include "content/models/BodyPlanData.hpp"
#include "content/models/CreatureKinds.hpp"
#include "platform/anim/AnimatorController.hpp"

namespace wr {

namespace {

// Model plans and animators share file names ("lion.json"): a fault says which folder it is in.
std::string InFolder(const std::string& folder, const std::string& error) {
  // The rfind from position 0 is a "starts with" test, so the folder is never added twice:
  // "lion.json: ..." becomes "models/lion.json: ...", and a fault already starting with "models/"
  // is left alone.
  return error.rfind(folder + "/", 0) == 0 ? error : folder + "/" + error;
}

// Goes by the list of known kinds, not by the folder's content, so a kind whose plan file is
// missing is a fault.
bool CheckModels(std::string& error) {
  for (std::string_view kind : CreatureKinds()) {
    KindPlan plan;
    if (!LoadKindPlan(DataPath("models/" + std::string(kind) + ".json"), plan, error)) {
      error = InFolder("models", error);
      return false;
    }
  }
  return true;
}

// Every animator file present must load; a kind without a file runs its safe idle, as before.
bool CheckAnimators(std::string& error) {
  // With an error code given, a folder that cannot be opened yields no entries instead of
  // throwing, and the check then passes with nothing to load.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath("animators"), ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the first fault reported the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const AnimatorController::LoadResult loaded = AnimatorController::FromFile(file);
    if (!loaded) {
      error = loaded.error;
      return false;
    }
  }
  return true;
}

// The selection roster names creatures; each needs its values in creatures.json.
bool CheckRosterKinds(const EconomyData& economy, const CreatureTable& creatures, std::string& error) {
  for (std::size_t i = 0; i < economy.roster.size(); ++i) {
    const std::string& kind = economy.roster[i].kind;
    if (!creatures.kinds.count(kind)) {
      // `i` is the creature's position in the file, because ParseRoster keeps the order and drops
      // no entry.
      error = "economy.json: creatures[" + std::to_string(i) + "].kind: creatures.json has no creature \"" + kind + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

// The values loaded here are dropped on return. GameEconomy and GameParticles read their files
// again on first use.
bool CheckGameData(std::string& error) {
  const WorldLoad world = LoadWorld();
  if (!world.error.empty()) return error = world.error, false;
  const SoundTableLoad sounds = LoadSoundTable(SoundTablePath());
  if (!sounds.error.empty()) return error = sounds.error, false;
  // The economy's roster names model kinds: the plans go first so a broken plan is named as such.
  if (!CheckModels(error)) return false;
  const CreatureLoad creatures = LoadCreatures();
  if (!creatures.error.empty()) return error = creatures.error, false;
  const EconomyLoad economy = LoadEconomy();
  if (!economy.error.empty()) return error = economy.error, false;
  // Needs both tables, so it waits until creatures.json and economy.json have each passed alone.
  if (!CheckRosterKinds(economy.data, creatures.table, error)) return false;
  const AnimalsLoad animals = LoadAnimals();
  if (!animals.error.empty()) return error = animals.error, false;
  const AdsLoad ads = LoadAds();
  if (!ads.error.empty()) return error = ads.error, false;
  const StoreLinksLoad links = LoadStoreLinks();
  if (!links.error.empty()) return error = links.error, false;
  const TimingsLoad timings = LoadTimings();
  if (!timings.error.empty()) return error = timings.error, false;
  const ParticlesLoad particles = LoadParticles();
  if (!particles.error.empty()) return error = particles.error, false;
  // Runs after the load's own error check: a refused load has an empty table, and every effect
  // would look missing.
  if (!CheckGameEffects(particles.data, error)) return false;
  const QualityLoad quality = LoadQuality();
  if (!quality.error.empty()) return error = quality.error, false;
  return CheckAnimators(error);
}

}  // namespace wr
