// The contact sheet of every kind, drawn by the game itself in a window under Xvfb and kept
// in the build folder for people to look at. Not compared with a picture: checked for its size
// and for every cell holding a model rather than flat background.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/models/ModelLibrary.hpp"
#include "platform/render/Png.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;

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

constexpr int kColumns = 5;  // as the sheet lays them out

TEST(ContactSheet, EveryKindIsDrawnInItsCell) {
  const test::WindowRun run("contact_sheet");
  if (std::string why; !run.XServerStarts(why)) GTEST_SKIP() << why;

  const fs::path sheet = run.dir() / "creatures.png";
  ASSERT_TRUE(run.Run("--windowed --width 1280 --height 720", "load 92\nrun 0.2\nscreenshot " + sheet.string() + "\n"))
      << run.log();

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
