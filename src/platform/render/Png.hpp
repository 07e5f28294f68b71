#pragma once
// A small PNG writer and reader for screenshots. The writer stores the image without
// compression (deflate's stored blocks), which every PNG reader accepts; the reader reads what
// the writer writes (8-bit RGB or RGBA, stored blocks, filter 0) and says why it refuses
// anything else.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wr {

struct RgbImage {
  int width = 0;
  int height = 0;
  int channels = 3;                 // 3 = RGB, 4 = RGBA
  std::vector<std::uint8_t> pixels; // top row first
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

std::vector<std::uint8_t> EncodePng(const RgbImage& image);
// Writes through a temporary file and a rename, so an interrupted write leaves no half file.
// Empty on success, else what went wrong.
std::string WritePng(const std::filesystem::path& path, const RgbImage& image);

// Empty on success, else what is wrong with the file.
std::string DecodePng(const std::vector<std::uint8_t>& bytes, RgbImage& out);
std::string ReadPng(const std::filesystem::path& path, RgbImage& out);

}  // namespace wr
