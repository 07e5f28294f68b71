/*
 * Turns images into PNG bytes and back, with a file wrapper for each direction. Encoding filters
 * each row, deflates all rows as one zlib stream and wraps it in checksummed chunks. Decoding
 * walks the chunks, joins the image data, inflates it and undoes the filters from the top row
 * down. Both directions share Predict, which keeps filtering and unfiltering exact inverses.
 */
#include "platform/render/Png.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <zlib.h>

namespace wr {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // The polynomial is in bit-reversed form, so bits leave at the low end. Entry 128 shifts
      // down to 1 in seven rounds, and the eighth leaves 0xEDB88320 itself.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

std::uint32_t GetBE32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
  PutBE32(out, static_cast<std::uint32_t>(body.size()));
  // The checksum covers the type and the body but not the length, so the start is taken after the
  // length is written. It is an index because the inserts may reallocate the buffer.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBE32(out, Crc32(out.data() + start, out.size() - start));
}

std::uint8_t Paeth(int a, int b, int c) {
  // Worked in int because the estimate can leave the byte range. With a = 100, b = 120 and c = 110
  // the estimate is 110, so c wins. Ties must go to a, then b, or other PNG readers would rebuild
  // different pixels.
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The predictor of byte i for filter f, from the bytes left of it, above it and above-left.
std::uint8_t Predict(int f, const std::uint8_t* row, const std::uint8_t* above, std::size_t i, std::size_t bpp) {
  // Neighbours are whole pixels apart, so a byte is compared with the same channel: with 3 bytes
  // per pixel, byte 5 looks at byte 2. Left of the first pixel counts as zero.
  const int a = i >= bpp ? row[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
  switch (f) {
    case 1: return static_cast<std::uint8_t>(a);
    case 2: return static_cast<std::uint8_t>(b);
    case 3: return static_cast<std::uint8_t>((a + b) / 2);
    case 4: return Paeth(a, b, c);
    default: return 0;
  }
}

void FilterRow(int f, const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp, std::uint8_t* out) {
  // The difference wraps modulo 256 and unfiltering wraps it back: 10 predicted as 250 is stored
  // as 16, and 16 + 250 gives 10 again. `out` must not be `row`, whose original bytes are still
  // needed as neighbours.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(row[i] - Predict(f, row, above, i, bpp));
}

// Unfiltering reads the row being rebuilt, so the left neighbours are already restored.
void UnfilterRow(int f, const std::uint8_t* in, const std::uint8_t* above, std::size_t n, std::size_t bpp, std::uint8_t* row) {
  for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(in[i] + Predict(f, row, above, i, bpp));
}

}  // namespace

// Passing an earlier result as `crc` continues it over the next piece, because the inversion on
// entry undoes the one on return.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  const auto& t = CrcTable();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Expects pixels that match the width, height and channels; WritePng checks this before it calls.
std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
  const std::size_t bpp = static_cast<std::size_t>(image.channels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  std::vector<std::uint8_t> zeros(rowBytes, 0), trial(rowBytes);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    const std::uint8_t* above = y > 0 ? row - rowBytes : zeros.data();
    // Each row takes the filter whose output is smallest as signed bytes: the usual cheap guess of
    // what deflates best, worth about a third of the file on rendered frames.
    int best = 0;
    long bestCost = -1;
    for (int f = 0; f < 5; ++f) {
      FilterRow(f, row, above, rowBytes, bpp, trial.data());
      long cost = 0;
      // Bytes count by their distance from zero as signed values, so 255 costs 1 and 128 costs
      // 128.
      for (std::uint8_t b : trial) cost += b < 128 ? b : 256 - b;
      if (bestCost < 0 || cost < bestCost) bestCost = cost, best = f;
    }
    // The trial buffer holds the last filter tried, not the best one, so the winner is run again.
    FilterRow(best, row, above, rowBytes, bpp, trial.data());
    raw.push_back(static_cast<std::uint8_t>(best));
    raw.insert(raw.end(), trial.begin(), trial.end());
  }

  // compressBound gives the room needed in the worst case; compress2 then replaces zSize with the
  // length it really used.
  uLongf zSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(zSize);
  if (compress2(z.data(), &zSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) z.clear();
  z.resize(zSize);

  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  std::vector<std::uint8_t> ihdr;
  PutBE32(ihdr, static_cast<std::uint32_t>(image.width));
  PutBE32(ihdr, static_cast<std::uint32_t>(image.height));
  // Bit depth 8, then colour type 6 for RGBA or 2 for RGB; the zeros are the compression method,
  // the filter method and no interlacing.
  ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(image.channels == 4 ? 6 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

std::string WritePng(const std::filesystem::path& path, const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels)
    return "the image has no pixels or a size that does not match them";
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays within one directory.
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The inner scope closes the stream before the rename, so buffered bytes are written out
    // first.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return "cannot write " + temp.string();
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) return "writing " + temp.string() + " failed (disk full?)";
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return "cannot move the screenshot into place at " + path.string();
  }
  return {};
}

// Fills `out` as it goes, so after an error its contents may be partly changed and should not be
// used.
std::string DecodePng(const std::vector<std::uint8_t>& b, RgbImage& out) {
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return "not a PNG file (bad signature)";
  std::vector<std::uint8_t> z;
  bool haveHeader = false, ended = false;
  for (std::size_t pos = 8; pos < b.size() && !ended;) {
    // Length, type and checksum take 12 bytes around the body. Checking them first keeps the
    // subtraction in the next test from wrapping below zero.
    if (pos + 12 > b.size()) return "a chunk is cut short";
    const std::uint32_t len = GetBE32(&b[pos]);
    if (len > b.size() - pos - 12) return "a chunk is longer than the file";
    const std::string type(reinterpret_cast<const char*>(&b[pos + 4]), 4);
    if (Crc32(&b[pos + 4], len + 4) != GetBE32(&b[pos + 8 + len])) return "chunk " + type + " fails its checksum";
    const std::uint8_t* body = &b[pos + 8];
    if (type == "IHDR") {
      if (len != 13) return "IHDR has the wrong length";
      out.width = static_cast<int>(GetBE32(body));
      out.height = static_cast<int>(GetBE32(body + 4));
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0)
        return "only 8-bit RGB or RGBA images without interlacing are read";
      out.channels = body[9] == 6 ? 4 : 3;
      haveHeader = true;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so the bodies are joined in file
      // order and inflated together.
      z.insert(z.end(), body, body + len);
    } else if (type == "IEND") {
      ended = true;
    }
    // Other chunk types are passed over once their checksum holds.
    pos += 12 + len;
  }
  if (!haveHeader) return "no IHDR chunk";
  if (!ended) return "no IEND chunk (the file is cut short)";
  if (z.size() < 6 || (z[0] & 0x0F) != 8) return "the image data is not a zlib stream";
  const std::size_t bpp = static_cast<std::size_t>(out.channels);
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * bpp;
  // Runs before the buffers are allocated. Sizes above the int range have turned negative and stop
  // at the first tests, which also rule out dividing by zero. Dividing avoids an overflowing
  // product: 8192 x 8192 RGBA has rows of 32768 bytes and just meets the limit.
  if (out.width <= 0 || out.height <= 0 || rowBytes > (std::size_t{1} << 28) / static_cast<std::size_t>(out.height))
    return "the size in IHDR is empty or too large";
  std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(out.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  const int inflated = uncompress(raw.data(), &rawSize, z.data(), static_cast<uLong>(z.size()));
  if (inflated == Z_DATA_ERROR) return "the image data is damaged (it does not inflate)";
  // The buffer has exactly the expected size, so a longer stream runs out of room and a shorter
  // one leaves rawSize too small.
  if (inflated != Z_OK || rawSize != raw.size()) return "the image data does not match the size in IHDR";
  out.pixels.assign(rowBytes * static_cast<std::size_t>(out.height), 0);
  std::vector<std::uint8_t> zeros(rowBytes, 0);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* in = &raw[static_cast<std::size_t>(y) * (rowBytes + 1)];
    if (in[0] > 4) return "row " + std::to_string(y) + " names an unknown filter";
    std::uint8_t* row = &out.pixels[static_cast<std::size_t>(y) * rowBytes];
    // Points into rows already rebuilt, which is why the rows must go from top to bottom.
    const std::uint8_t* above = y > 0 ? row - rowBytes : zeros.data();
    UnfilterRow(in[0], in + 1, above, rowBytes, bpp, row);
  }
  return {};
}

std::string ReadPng(const std::filesystem::path& path, RgbImage& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "cannot read " + path.string();
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, out);
}

}  // namespace wr
