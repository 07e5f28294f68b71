#include "app/App.hpp"

#include <cmath>
#include <fstream>
#include <iostream>

#include <SDL.h>

#include "app/Game.hpp"
#include "app/Options.hpp"
#include "app/ScenarioConsole.hpp"
#include "app/WindowRun.hpp"
#include "content/ShowcaseScene.hpp"
#include "content/sound/WavWriter.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SqlitePrefs.hpp"
#include "platform/ads/AdServices.hpp"

namespace wr {

namespace {

int RunScript(Game& game, const std::string& path) {
  ScenarioConsole console(game, std::cout, std::cerr);
  if (path == "-") return console.Run(std::cin);
  std::ifstream file(path);
  if (!file) {
    std::cerr << "wildroar: cannot read the script " << path << "\n";
    return 2;
  }
  return console.Run(file);
}

// A run without a window: starts the game, lets it play for a while and says what it did.
int RunHeadless(Game& game, double seconds, bool showcase) {
  const std::uint64_t mark = Log::TotalWritten();
  if (showcase) Engine::Get().scenes().LoadAsync(kShowcaseSceneIndex);
  else game.Start();
  const auto frames = static_cast<long long>(std::llround(seconds / game.options().frameDt));
  for (long long i = 0; i < frames; ++i) game.Frame();
  for (const std::string& line : Log::LinesSince(mark)) std::cout << line << "\n";
  std::cout << "Ran " << frames << " frames (" << seconds << " s); scene "
            << Engine::Get().scenes().activeScene()->buildIndex() << " ("
            << Engine::Get().scenes().activeScene()->name() << ") is active\n";
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "wildroar: " << parsed.error << "\n";
    return 2;
  }
  AppOptions& o = parsed.options;
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  Log::SetEcho(o.verbose);
  if (o.dumpSounds) return WriteSoundBankWavs(*o.dumpSounds, std::cout);
  if (!o.game.headless && !o.game.dataDir) o.game.dataDir = SqlitePrefs::DefaultDataDir();

  std::string error;
  std::unique_ptr<Game> game = Game::Create(o.game, error);
  if (!game) {
    std::cerr << "wildroar: " << error << "\n";
    // In the window the player may not see a terminal: say it on screen too.
    if (!o.game.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Wildroar", error.c_str(), nullptr);
    return 2;
  }
  AdServices::SetNetworkReachable(!o.offline);
  if (o.game.headless) {
    if (o.script) return RunScript(*game, *o.script);
    return RunHeadless(*game, o.headlessSeconds, o.window.showcase);
  }
  game->onStoreNotice = [](const std::string& notice) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Wildroar", notice.c_str(), nullptr);
  };
  WindowRunHooks hooks;
  if (o.script) hooks.drive = [&] { return RunScript(*game, *o.script); };
  return RunWindow(*game, o, hooks);
}

}  // namespace wr
