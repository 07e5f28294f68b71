// The real program in a real window: the showcase under Xvfb with Mesa's software OpenGL,
// photographed, and the photograph checked for a sky, terrain and water that differ.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Png.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;

struct Mean {
  double r = 0, g = 0, b = 0;
  double DistanceTo(const Mean& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

// The mean colour of a box given in pixels from the top-left, as the screenshot stores rows.
Mean Region(const RgbImage& img, int x0, int y0, int x1, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
      m.r += p[0], m.g += p[1], m.b += p[2];
      ++n;
    }
  }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}


TEST(RenderSmoke, TheShowcaseDrawsSkyTerrainAndWater) {
  const test::WindowRun run("render_smoke");
  // Only a machine where no X server can be started at all skips this test.
  if (std::string why; !run.XServerStarts(why)) GTEST_SKIP() << why;

  const fs::path shot = run.dir() / "showcase.png";
  ASSERT_TRUE(run.Run("--showcase --width 1280 --height 720 --screenshot " + shot.string() + " --frames 20")) << run.log();

  RgbImage img;
  ASSERT_EQ(ReadPng(shot, img), "");
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  // Not blank: the picture varies.
  const Mean all = Region(img, 0, 0, img.width, img.height);
  double spread = 0;
  for (std::size_t i = 0; i < img.pixels.size(); i += 3) spread += std::abs(img.pixels[i + 1] - all.g);
  EXPECT_GT(spread / (img.pixels.size() / 3), 8.0) << "the picture is nearly one colour";

  // Where the showcase's camera sees each: sky above the hills, the lake on the left, grass
  // at the bottom right.
  const Mean sky = Region(img, 600, 5, 700, 40);
  const Mean water = Region(img, 180, 322, 300, 350);
  const Mean terrain = Region(img, 1000, 450, 1100, 520);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, sky.g);
  EXPECT_GT(terrain.g, terrain.r);
  EXPECT_GT(terrain.g, terrain.b);
  EXPECT_GT(water.b, water.r);
  EXPECT_GT(sky.DistanceTo(terrain), 40);
  EXPECT_GT(water.DistanceTo(terrain), 40);
  EXPECT_GT(water.DistanceTo(sky), 20);
}

TEST(RenderSmoke, TheConsoleTakesScreenshotsInAWindowRun) {
  const test::WindowRun run("render_console");
  if (std::string why; !run.XServerStarts(why)) GTEST_SKIP() << why;
  const fs::path shot = run.dir() / "console.png";
  ASSERT_TRUE(run.Run("--windowed --width 640 --height 360",
                      "load 91\nrun 0.5\nscreenshot " + shot.string() + "\nexpect drawcalls > 10\n"))
      << run.log();
  RgbImage img;
  ASSERT_EQ(ReadPng(shot, img), "");
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
}

// The name and health panels over animals are tested against the scene's depth; in the low
// quality (the automatic choice here) the world is drawn at half size and the panels test against
// its depth texture by hand. Whatever that test gets wrong, a wolf standing in the open in front of
// the lion must still show its red bar above it.
TEST(RenderSmoke, AnAnimalsPanelInTheOpenIsDrawnOverTheScaledWorld) {
  const test::WindowRun run("render_panels");
  if (std::string why; !run.XServerStarts(why)) GTEST_SKIP() << why;
  const fs::path shot = run.dir() / "panels.png";
  ASSERT_TRUE(run.Run("--windowed --quality low --width 1280 --height 720",
                      "pref set int ModeToPlay 1\nload 2\nuntil active **/OkButton == true within 10\n"
                      "press **/OkButton\nrun 0.5\nteleport Gameplay/FreeMode/Wolf near **/lion 5\nrun 0.3\n"
                      "screenshot " + shot.string() + "\n"))
      << run.log();
  RgbImage img;
  ASSERT_EQ(ReadPng(shot, img), "");
  // The wolf's bar: bright red over the grass, above the lion in the middle of the picture.
  int red = 0;
  for (int y = 220; y < 360; ++y) {
    for (int x = 520; x < 760; ++x) {
      const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 3];
      if (p[0] > 180 && p[1] < 100 && p[2] < 100) ++red;
    }
  }
  EXPECT_GT(red, 300) << "no animal's bar above the lion";
}

}  // namespace
}  // namespace wr
