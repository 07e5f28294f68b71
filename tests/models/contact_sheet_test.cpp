// The contact sheet of every kind, drawn by the game itself in a window under Xvfb and kept
// in the build folder for people to look at. Not compared with a picture: checked for its size
// and for every cell holding a model rather than flat background.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/models/ModelLibrary.hpp"
#include "platform/render/Png.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The share of a box's pixels that stand out from the background. The sheet's background
// only changes from row to row (sky to ground), so each row's median colour is background.
double Covered(const RgbImage& img, int x0, int y0, int x1, int y1) {
  int hits = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width * 3];
    std::array<std::uint8_t, 3> median{};
    for (int k = 0; k < 3; ++k) {
      std::vector<std::uint8_t> channel(static_cast<std::size_t>(img.width));
      for (int x = 0; x < img.width; ++x) channel[static_cast<std::size_t>(x)] = row[x * 3 + k];
      std::nth_element(channel.begin(), channel.begin() + img.width / 2, channel.end());
      median[static_cast<std::size_t>(k)] = channel[static_cast<std::size_t>(img.width / 2)];
    }
    for (int x = x0; x < x1; ++x) {
      for (int k = 0; k < 3; ++k) {
        if (std::abs(row[x * 3 + k] - median[static_cast<std::size_t>(k)]) > 24) {
          ++hits;
          break;
        }
      }
    }
  }
  return static_cast<double>(hits) / static_cast<double>((x1 - x0) * (y1 - y0));
}

constexpr const char* kXvfb = "xvfb-run -a -s '-screen 0 1280x720x24' ";
constexpr int kColumns = 5;  // as the sheet lays them out

TEST(ContactSheet, EveryKindIsDrawnInItsCell) {
  const fs::path dir = fs::path(WR_TEST_BINARY_DIR) / "contact_sheet";
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (std::system((std::string(kXvfb) + "true > " + (dir / "xvfb.log").string() + " 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no X server can be started here (xvfb-run failed): " << Slurp(dir / "xvfb.log");

  const fs::path sheet = dir / "creatures.png";
  {
    std::ofstream script(dir / "sheet.wrs");
    script << "load 92\nrun 0.2\nscreenshot " << sheet.string() << "\n";
  }
  // Mesa keeps a few allocations until exit that the leak checker would count as the game's.
  const std::string cmd = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 " + std::string(kXvfb) + WR_WILDROAR_EXE +
                          " --windowed --width 1280 --height 720 --data-dir " + (dir / "data").string() +
                          " --script " + (dir / "sheet.wrs").string() + " > " + (dir / "run.log").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "run.log");

  RgbImage img;
  ASSERT_EQ(ReadPng(sheet, img), "");
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const int kinds = static_cast<int>(ModelLibrary::CreatureNames().size());
  const int rows = (kinds + kColumns - 1) / kColumns;
  const int cw = img.width / kColumns, ch = img.height / rows;
  for (int i = 0; i < kinds; ++i) {
    SCOPED_TRACE(ModelLibrary::CreatureNames()[static_cast<std::size_t>(i)]);
    // The upper part of the cell, where the model stands and the name does not reach.
    const int x0 = (i % kColumns) * cw, y0 = (i / kColumns) * ch;
    EXPECT_GT(Covered(img, x0, y0, x0 + cw, y0 + ch * 3 / 4), 0.04) << "cell " << i << " shows no model";
  }
}

}  // namespace
}  // namespace wr
