// `--screenshot FILE --frames N` counts frames, not time: the same command run twice draws the
// same picture, even when a scene load with work on a background thread (free play's) falls
// inside the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace wr {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kXvfb = "xvfb-run -a -s '-screen 0 1280x720x24' ";

TEST(Screenshot, TheSameCommandDrawsTheSamePicture) {
  const fs::path dir = fs::path(WR_TEST_BINARY_DIR) / "screenshot_repeat";
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (std::system((std::string(kXvfb) + "true > " + (dir / "xvfb.log").string() + " 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no X server can be started here (xvfb-run failed): " << Slurp(dir / "xvfb.log");

  // Each run on a fresh store; the frame count ends the run soon after free play's load.
  auto shoot = [&](const std::string& name) {
    const fs::path shot = dir / (name + ".png");
    const std::string cmd = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " + std::string(kXvfb) +
                            WR_WILDROAR_EXE + " --windowed --width 320 --height 180 --play free --frames 60 --screenshot " +
                            shot.string() + " --data-dir " + (dir / (name + "-data")).string() + " > " +
                            (dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / (name + ".log"));
    return Slurp(shot);
  };
  const std::string first = shoot("first");
  const std::string second = shoot("second");
  ASSERT_GT(first.size(), 100u) << "no picture saved";
  EXPECT_TRUE(first == second) << "two runs of the same command drew different pictures";
}

}  // namespace
}  // namespace wr
