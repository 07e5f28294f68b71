// The real program in a window under Xvfb: a failed level's result panel is shown over the
// world seen from the orbit camera, not over an empty background. Small and coarse-stepped to
// stay cheap; skipped only where no X server can be started.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Png.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;

struct Spread {
  double mean = 0;     // mean brightness, 0..255
  double deviation = 0;  // standard deviation of the brightness
};

// Brightness of a box given as shares of the picture, from the top-left.
Spread Brightness(const RgbImage& img, double x0, double y0, double x1, double y1) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
      const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
      const double v = (p[0] + p[1] + p[2]) / 3.0;
      sum += v, sq += v * v, ++n;
    }
  const double mean = sum / n;
  return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}


TEST(ResultView, TheFailurePanelSitsOverTheWorldSeenFromTheOrbit) {
  const test::WindowRun run("result_view");
  if (std::string why; !run.XServerStarts(why)) GTEST_SKIP() << why;

  const fs::path shot = run.dir() / "failed.png";
  const std::string script = "pref set int ModeToPlay 0\nset static MainMenu.levelNumber 5\nload 2\nrun 2\n"
                             "until active **/StartObjectivePanel == false within 12\n"
                             "call **/Gameplay LevelFailed\nuntil active **/LevelFailedPanel == true within 6\n"
                             "expect active **/OrbitCamera == true\nscreenshot " +
                             shot.string() + "\nquit 0\n";
  ASSERT_TRUE(run.Run("--windowed --width 480 --height 270 --frame-dt 0.1", script)) << run.log();

  RgbImage img;
  ASSERT_EQ(ReadPng(shot, img), "");
  // Beside the panel, below the HUD's top row: the lit world, with the detail of the ground.
  for (const auto& [x0, x1] : {std::pair{0.0, 0.15}, std::pair{0.85, 1.0}}) {
    const Spread side = Brightness(img, x0, 0.35, x1, 0.75);
    EXPECT_GT(side.mean, 40.0) << "dark beside the panel at x " << x0;
    EXPECT_GT(side.deviation, 1.5) << "one flat colour beside the panel at x " << x0;
  }
}

}  // namespace
}  // namespace wr
