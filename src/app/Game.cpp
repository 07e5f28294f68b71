#include "app/Game.hpp"

#include "app/Services.hpp"
#include "content/GameContent.hpp"
#include "content/frontend/LoadingOverlayScreen.hpp"
#include "economy/PlayerSelManager.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Random.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SqlitePrefs.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

Game::Game(GameOptions options) : options_(std::move(options)) {}

Game::~Game() {
  engine_.reset();  // objects first, while the services they use still exist
  systems_.clear();
}

std::unique_ptr<Game> Game::Create(const GameOptions& options, std::string& error) {
  // The engine comes first: the store, the input and the mixer are its state.
  auto game = std::unique_ptr<Game>(new Game(options));
  game->engine_ = std::make_unique<Engine>();
  std::unique_ptr<Prefs> prefs;
  if (options.dataDir) {
    SqlitePrefs::OpenResult opened = SqlitePrefs::Open(*options.dataDir);
    if (!opened) {
      error = opened.error;
      return nullptr;
    }
    prefs = std::move(opened.prefs);
  } else {
    prefs = std::make_unique<MemoryPrefs>();
  }
  Prefs::Install(std::move(prefs));
  Random::Seed(options.seed);

  InstallPhysicsServices(*game);
  InstallNavigationServices(*game);
  InstallAudioServices(*game);
  InstallInputServices(*game);
  InstallAnimationServices(*game);
  InstallUiServices(*game);
  InstallRenderServices(*game);
  InstallAdsServices(*game);
  RegisterGameTypes();
  RegisterScenes(game->engine_->scenes());
  return game;
}

EngineSystem& Game::AddSystem(std::unique_ptr<EngineSystem> system) {
  EngineSystem& added = *system;
  systems_.push_back(std::move(system));
  engine_->AddSystem(&added);
  return added;
}

void Game::Frame(double realSeconds) {
  engine_->Frame(realSeconds);
  if (std::string notice = Prefs::Current().TakeNotice(); !notice.empty()) {
    Log::Write("Told the player: " + notice);
    if (onStoreNotice) onStoreNotice(notice);
  }
}

void Game::StartPlay(int mode, int level) {
  options_.playMode = mode;
  options_.playLevel = level;
  Start();
}

void Game::Start() {
  if (options_.playMode < 0) {
    Log::Write("Starting the game at the splash scene");
    engine_->scenes().LoadAsync(0);
    return;
  }
  // A straight start writes what the menu would have chosen, then loads the gameplay scene. The
  // creature is the one the player last chose in the menu, as on the menu's own way in.
  Prefs::Current().SetInt(std::string(keys::kModeToPlay), options_.playMode);
  PlayerSelManager::selectedPlayer = Prefs::Current().GetInt(keys::kSelectedPlayer, 0);
  if (options_.playMode == keys::kModeCareer) MainMenu::levelNumber = options_.playLevel;
  Log::Write(options_.playMode == keys::kModeCareer ? "Starting career level " + std::to_string(options_.playLevel)
                                                    : std::string("Starting free mode"));
  std::shared_ptr<AsyncLoad> load = engine_->scenes().LoadAsync(2);
  // A window has nothing else to show while the world loads; headless runs need no picture.
  if (load && !options_.headless) ShowLoadingOverlay(load, options_.playMode == keys::kModeFree);
}

}  // namespace wr
