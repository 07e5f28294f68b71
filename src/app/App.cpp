#include "app/App.hpp"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/AutoplayRun.hpp"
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
#include "platform/input/Input.hpp"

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
  if (o.dumpSounds) return WriteSoundBankWavs(*o.dumpSounds, std::cout);
  if (!o.game.headless && !o.game.dataDir) o.game.dataDir = SqlitePrefs::DefaultDataDir();

  std::string error;
  std::unique_ptr<Game> game = Game::Create(o.game, error);
  if (!game) {
    std::cerr << "wildroar: " << error << "\n";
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
  WindowRunHooks hooks;
  if (o.script) hooks.drive = [&] { return RunScript(*game, *o.script); };
  return RunWindow(*game, o, hooks);
}

}  // namespace wr
