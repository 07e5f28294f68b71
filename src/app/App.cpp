#include "app/App.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AutoplayRun.hpp"
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "app/ScenarioConsole.hpp"
#include "app/WindowRun.hpp"
#include "content/GameData.hpp"
#include "content/ShowcaseScene.hpp"
#include "content/sound/WavWriter.hpp"
#include "platform/DataFolder.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SqlitePrefs.hpp"
#include "platform/ads/AdServices.hpp"
#include "platform/window/Window.hpp"
#include "platform/input/Input.hpp"

namespace wr {

namespace {

int RunScript(Game& game, const std::string& path) {
  ScenarioConsole console(game, std::cout, std::cerr);
  if (path == "-") return console.Run(std::cin);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    std::cerr << "wildroar: the script " << path << " is a folder, not a file\n";
    return 2;
  }
  std::ifstream file(path);
  if (!file) {
    std::cerr << "wildroar: cannot read the script " << path << "\n";
    return 2;
  }
  return console.Run(file);
}

// A run without a window: starts the game, lets it play for a while and says where it ended.
// What the game logged along the way is shown with --verbose.
int RunHeadless(Game& game, double seconds, bool showcase) {
  if (showcase) Engine::Get().scenes().LoadAsync(kShowcaseSceneIndex);
  else game.Start();
  const auto frames = static_cast<long long>(std::llround(seconds / game.options().frameDt));
  for (long long i = 0; i < frames; ++i) game.Frame();
  std::cout << "Ran " << frames << " frames (" << seconds << " s); scene "
            << Engine::Get().scenes().activeScene()->buildIndex() << " ("
            << Engine::Get().scenes().activeScene()->name() << ") is active\n";
  return 0;
}

// Makes `dir` (and the folders above it) unless it is there; otherwise says why in a user's
// terms: creating under /proc fails with "No such file or directory", which reads as a typo.
std::string FolderProblem(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {};
  fs::create_directories(dir, ec);
  if (!ec && fs::is_directory(dir, ec)) return {};
  std::error_code probe;
  if (fs::exists(dir, probe)) return "a file of that name is in the way";
  fs::path above = fs::absolute(dir, probe).parent_path();
  while (above != above.root_path() && !fs::exists(above, probe)) above = above.parent_path();
  if (!fs::is_directory(above, probe)) return above.string() + " is a file, not a folder";
  if (ec == std::errc::no_such_file_or_directory) return above.string() + " does not take new folders";
  return ec ? ec.message() : "it is not a folder";
}

// Checked before the sound device and the store are opened, so a run without a display says so
// in one line instead of the sound system's complaints. SDL_VIDEODRIVER names a driver on purpose.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// A person at the window wants the controls back: a key or a click (the bot itself only holds
// the stick and clicks buttons with a pointer of its own, never these).
bool PersonTookOver() {
  static constexpr const char* kKeys[] = {"Mouse Left", "Mouse Right", "W", "A", "S", "D", "Up", "Down",
                                          "Left", "Right", "Space", "Escape", "Return"};
  for (const char* k : kKeys)
    if (Input::GetKeyDown(k)) return true;
  return false;
}

int RunAutoplayWindow(Game& game, const AppOptions& o) {
  AutoplayRun run(game, o.autoplay, std::cout, std::cerr);
  bool handedBack = false;
  WindowRunHooks hooks;
  hooks.start = [&] { run.Begin(); };
  hooks.beforeFrame = [&] {
    if (PersonTookOver()) {
      handedBack = true;
      std::cout << "Autoplay: the controls are yours\n";
      return false;
    }
    return run.BeforeFrame();
  };
  const int status = RunWindow(game, o, hooks);
  const int verdict = run.Finish();
  return handedBack ? status : (status != 0 ? status : verdict);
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
  Log::SetTell(true);
  const DataFolder::Lookup data = DataFolder::Find(o.gameData ? std::optional<std::filesystem::path>(*o.gameData)
                                                                : std::nullopt);
  if (data.folder.empty()) {
    std::cerr << "wildroar: cannot find the game's data files; looked in:";
    for (const std::string& place : data.tried) std::cerr << " " << place << ";";
    std::cerr << " name the folder with --game-data or WILDROAR_DATA\n";
    return 2;
  }
  DataFolder::Use(data.folder);
  Log::Write("Data: the game's files are read from " + data.folder.string());
  if (std::string fault; !CheckGameData(fault)) {
    std::cerr << "wildroar: " << fault << "\n";
    if (!o.game.headless && !o.dumpSounds && HasDisplay()) Window::ShowMessage(true, fault);
    return 2;
  }
  const auto folderRefused = [](const char* option, const std::filesystem::path& dir) {
    const std::string problem = FolderProblem(dir);
    if (!problem.empty())
      std::cerr << "wildroar: " << option << ": cannot create the folder " << dir.string() << ": " << problem << "\n";
    return !problem.empty();
  };
  if (o.dumpSounds && folderRefused("--dump-sounds", *o.dumpSounds)) return 2;
  if (o.dumpSounds) return WriteSoundBankWavs(*o.dumpSounds, std::cout, std::cerr);
  if (!o.game.headless && !HasDisplay()) {
    std::cerr << "wildroar: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "play on a desktop, under xvfb-run, or run with --headless\n";
    return 1;
  }
  if (o.game.dataDir && folderRefused("--data-dir", *o.game.dataDir)) return 2;
  if (!o.game.headless && !o.game.dataDir) o.game.dataDir = SqlitePrefs::DefaultDataDir();

  std::string error;
  std::unique_ptr<Game> game = Game::Create(o.game, error);
  if (!game) {
    std::cerr << "wildroar: " << error << "\n";
    // In the window the player may not see a terminal: say it on screen too.
    if (!o.game.headless) Window::ShowMessage(true, error);
    return 2;
  }
  AdServices::SetNetworkReachable(!o.offline);
  if (o.autoplay.requested) {
    if (o.game.headless) return AutoplayRun(*game, o.autoplay, std::cout, std::cerr).RunHeadless();
    return RunAutoplayWindow(*game, o);
  }
  if (o.game.headless) {
    if (o.script) return RunScript(*game, *o.script);
    return RunHeadless(*game, o.headlessSeconds, o.window.showcase);
  }
  game->onStoreNotice = [](const std::string& notice) {
    Window::ShowMessage(false, notice);
  };
  WindowRunHooks hooks;
  if (o.script) hooks.drive = [&] { return RunScript(*game, *o.script); };
  return RunWindow(*game, o, hooks);
}

}  // namespace wr
