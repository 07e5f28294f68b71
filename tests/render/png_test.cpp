// The screenshot writer and its reader: a round trip, and files it must refuse by name.

#include <gtest/gtest.h>

#include "platform/render/Png.hpp"

namespace wr {
namespace {

RgbImage Gradient(int w, int h) {
  RgbImage img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.pixels.insert(img.pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
  return img;
}

TEST(Png, RoundTripsAnImageAndCompressesIt) {
  const RgbImage img = Gradient(300, 251);  // over 64 KiB of rows: several deflate blocks
  RgbImage back;
  ASSERT_EQ(DecodePng(EncodePng(img), back), "");
  EXPECT_EQ(back.width, 300);
  EXPECT_EQ(back.height, 251);
  EXPECT_EQ(back.pixels, img.pixels);
  EXPECT_LT(EncodePng(img).size(), img.pixels.size() / 4);  // a smooth picture deflates well
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);  // the well-known IEND CRC
}

TEST(Png, RefusesDamagedFilesSayingWhy) {
  const std::vector<std::uint8_t> good = EncodePng(Gradient(8, 8));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  std::vector<std::uint8_t> flipped = good;
  flipped[40] ^= 0x55;  // inside IDAT
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 12);  // without IEND
  std::vector<std::uint8_t> notPng = good;
  notPng[1] = 'X';
  const Case cases[] = {
      {"a flipped byte", flipped, "checksum"},
      {"a missing end", cut, "IEND"},
      {"a bad signature", notPng, "signature"},
  };
  for (const Case& c : cases) {
    RgbImage out;
    const std::string error = DecodePng(c.bytes, out);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Png, WriteRefusesAnEmptyImageAndLeavesNoFileBehind) {
  const auto path = std::filesystem::temp_directory_path() / "wr_png_test_empty.png";
  std::filesystem::remove(path);
  EXPECT_NE(WritePng(path, RgbImage{}), "");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace wr
