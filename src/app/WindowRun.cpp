#include "app/WindowRun.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <vector>

#include "app/Game.hpp"
#include "content/ShowcaseScene.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SqlitePrefs.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/window/Window.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

// The window's part in the frame: the picture shown after the renderer has drawn it (added
// after the renderer, so its Render hook comes last). The play loop pumps events itself just
// before each frame, so input reaches the frame that follows at once; when the console drives
// the frames instead, the pump happens at the frame's start.
class WindowSystem final : public EngineSystem {
 public:
  WindowSystem(Window& window, bool pumpAtFrameStart) : window_(window), pumpAtFrameStart_(pumpAtFrameStart) {}

  void BeginFrame() override {
    if (pumpAtFrameStart_) Pump();
  }
  void Pump() {
    const WindowEvents e = window_.Pump();
    pending_.quit |= e.quit;
    pending_.screenshot |= e.screenshot;
    if (e.toggleFullscreen) window_.SetFullscreen(!window_.fullscreen());
    if (e.focusLost) FocusChanged(false);
    if (e.focusGained) FocusChanged(true);
  }
  void Render() override { window_.Swap(); }

  // What the player asked for since the last call.
  WindowEvents Take() {
    WindowEvents e = pending_;
    pending_ = {};
    return e;
  }

 private:
  void FocusChanged(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(!focused);
    Log::Write(focused ? "Window: focus back, sound resumed" : "Window: focus lost, sound paused");
  }

  Window& window_;
  bool pumpAtFrameStart_;  // see the class comment
  WindowEvents pending_;   // flags gathered across frames
  bool focused_ = true;
};

std::filesystem::path ScreenshotPath(const GameOptions& game) {
  const std::filesystem::path dir =
      (game.dataDir ? *game.dataDir : SqlitePrefs::DefaultDataDir()) / "screenshots";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "wildroar-%Y%m%d-%H%M%S.png", &local);
  return dir / name;
}

// The quality level of the run: its option, else the player's stored choice; automatic looks at
// the driver the window got.
void ChooseQuality(const WindowOptions& w, const std::string& glDescription) {
  QualityChoice choice = QualityChoice::Auto;
  if (w.quality) {
    choice = ParseQualityChoice(*w.quality).value_or(QualityChoice::Auto);
  } else {
    const int stored = Prefs::Current().GetInt(keys::kRenderQuality, 0);
    if (const auto c = QualityChoiceFromStored(stored)) choice = *c;
    else Log::Write("Quality: the stored choice " + std::to_string(stored) + " is not 0, 1 or 2; automatic is used");
  }
  PictureQuality& quality = PictureQuality::Current();
  quality.SetRenderer(glDescription);
  quality.SetShadowsAllowed(w.shadows);
  const QualityLevel level = quality.Choose(choice).value_or(QualityLevel::High);
  Log::Write(std::string("Quality: ") + QualityName(level) + " (chosen: " + QualityName(choice) + ")");
}

// Frame times of the play, for --frame-times: the first frames after a load settle caches and
// are left out, as are the load's own frames.
class FrameTimes {
 public:
  void Add(double seconds, bool loading) {
    if (loading) {
      settle_ = 30;
      return;
    }
    if (settle_ > 0) {
      --settle_;
      return;
    }
    ms_.push_back(seconds * 1000.0);
  }
  void Print() {
    if (ms_.empty()) {
      std::cout << "Frame times: no frame was drawn outside a load\n";
      return;
    }
    std::sort(ms_.begin(), ms_.end());
    const double median = ms_[ms_.size() / 2];
    const double p90 = ms_[std::min(ms_.size() - 1, ms_.size() * 9 / 10)];
    char line[160];
    std::snprintf(line, sizeof line, "Frame times: %zu frames, median %.1f ms, 90th percentile %.1f ms, quality %s\n",
                  ms_.size(), median, p90, QualityName(PictureQuality::Current().level()));
    std::cout << line;
  }

 private:
  std::vector<double> ms_;  // measured frames
  int settle_ = 30;         // frames still to skip
};

int PlayLoop(Game& game, const AppOptions& o, WindowSystem& windowSystem, RenderSystem& renderer,
             const WindowRunHooks& hooks, FrameTimes& times) {
  const WindowOptions& w = o.window;
  double last = Window::Now();
  bool driven = static_cast<bool>(hooks.beforeFrame);
  for (long long frame = 1;; ++frame) {
    windowSystem.Pump();
    if (driven) driven = hooks.beforeFrame();
    const bool loading = Engine::Get().scenes().loading();
    const double began = Window::Now();
    if (w.screenshot) {
      // A screenshot run steps by the fixed frame length, so the same command draws the same picture.
      game.Frame();
    } else {
      const double now = Window::Now();
      game.Frame(now - last);  // the engine clamps long frames for the game clock
      last = now;
    }
    times.Add(Window::Now() - began, loading || Engine::Get().scenes().loading());
    const WindowEvents e = windowSystem.Take();
    if (e.screenshot) {
      const std::filesystem::path path = ScreenshotPath(o.game);
      if (const std::string error = renderer.SaveScreenshot(path); error.empty()) std::cout << "Screenshot saved to " << path.string() << "\n";
      else std::cerr << "wildroar: screenshot not saved: " << error << "\n";
    }
    if (w.screenshot && frame >= w.frames.value_or(60)) {
      if (const std::string error = renderer.SaveScreenshot(*w.screenshot); !error.empty()) {
        std::cerr << "wildroar: screenshot not saved: " << error << "\n";
        return 1;
      }
      return 0;
    }
    if (e.quit || (w.frames && frame >= *w.frames)) return 0;
  }
}

}  // namespace

int RunWindow(Game& game, const AppOptions& o, const WindowRunHooks& hooks) {
  WindowSettings settings;
  settings.width = o.window.width;
  settings.height = o.window.height;
  settings.fullscreen = o.window.fullscreen;
  settings.vsync = o.window.vsync && !o.window.screenshot && !o.window.frameTimes;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) {
    std::cerr << "wildroar: " << error << "\n";
    return 1;
  }
  Log::Write("Window: " + std::to_string(window->drawableWidth()) + " x " + std::to_string(window->drawableHeight()) +
             ", " + window->glDescription());
  std::unique_ptr<RenderSystem> renderer = RenderSystem::Create(error);
  if (!renderer) {
    std::cerr << "wildroar: the renderer cannot start: " << error << "\n";
    return 1;
  }
  ChooseQuality(o.window, window->glDescription());
  WindowSystem windowSystem(*window, static_cast<bool>(hooks.drive));
  Engine& engine = Engine::Get();
  engine.AddSystem(renderer.get());
  engine.AddSystem(&windowSystem);
  // A window shows the loading bar move while a load takes the real time it takes. A screenshot
  // run counts frames instead, so its loads take fixed frames as headless ones do: the same
  // command then draws the same picture.
  engine.scenes().SetWaitForBackground(static_cast<bool>(o.window.screenshot));
  engine.scenes().SetShowFullBar(true);

  int status;
  if (hooks.drive) {
    status = hooks.drive();
  } else {
    if (o.window.showcase) engine.scenes().LoadAsync(kShowcaseSceneIndex);
    else if (hooks.start) hooks.start();
    else game.Start();
    FrameTimes times;
    status = PlayLoop(game, o, windowSystem, *renderer, hooks, times);
    if (o.window.frameTimes) times.Print();
  }
  // The scene's objects outlive this function, but nothing of theirs touches GL: the renderer
  // and then the window (and with it the context) can go now.
  engine.RemoveSystem(&windowSystem);
  engine.RemoveSystem(renderer.get());
  renderer.reset();
  window.reset();
  return status;
}

}  // namespace wr
