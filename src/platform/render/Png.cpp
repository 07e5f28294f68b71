#include "platform/render/Png.hpp"

#include <array>
#include <fstream>
#include <system_error>

namespace wr {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kStoredBlockMax = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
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
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBE32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  const auto& t = CrcTable();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    const auto* row = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }

  std::vector<std::uint8_t> z = {0x78, 0x01};
  for (std::size_t pos = 0; pos < raw.size() || pos == 0; pos += kStoredBlockMax) {
    const std::size_t len = std::min(kStoredBlockMax, raw.size() - pos);
    const bool last = pos + len >= raw.size();
    z.push_back(last ? 1 : 0);
    z.insert(z.end(), {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                       static_cast<std::uint8_t>(~len), static_cast<std::uint8_t>(~len >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
    if (raw.empty()) break;
  }
  PutBE32(z, Adler32(raw));

  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  std::vector<std::uint8_t> ihdr;
  PutBE32(ihdr, static_cast<std::uint32_t>(image.width));
  PutBE32(ihdr, static_cast<std::uint32_t>(image.height));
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
  const std::filesystem::path temp = path.string() + ".part";
  {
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

std::string DecodePng(const std::vector<std::uint8_t>& b, RgbImage& out) {
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return "not a PNG file (bad signature)";
  std::vector<std::uint8_t> z;
  bool haveHeader = false, ended = false;
  for (std::size_t pos = 8; pos < b.size() && !ended;) {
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
      z.insert(z.end(), body, body + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!haveHeader) return "no IHDR chunk";
  if (!ended) return "no IEND chunk (the file is cut short)";
  if (z.size() < 6 || (z[0] & 0x0F) != 8) return "the image data is not a zlib stream";
  std::vector<std::uint8_t> raw;
  std::size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return "the image data is cut short";
    if ((z[p] & 0x06) != 0) return "compressed blocks are not read (only stored blocks)";
    last = z[p] & 1;
    const std::size_t len = z[p + 1] | (z[p + 2] << 8);
    if ((len ^ 0xFFFF) != static_cast<std::size_t>(z[p + 3] | (z[p + 4] << 8))) return "a stored block's length check fails";
    p += 5;
    if (p + len > z.size()) return "a stored block runs past the data";
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p), z.begin() + static_cast<std::ptrdiff_t>(p + len));
    p += len;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.channels);
  if (out.width <= 0 || out.height <= 0 || raw.size() != (rowBytes + 1) * static_cast<std::size_t>(out.height))
    return "the image data does not match the size in IHDR";
  out.pixels.clear();
  out.pixels.reserve(rowBytes * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (rowBytes + 1)];
    if (row[0] != 0) return "row " + std::to_string(y) + " uses a filter (only unfiltered rows are read)";
    out.pixels.insert(out.pixels.end(), row + 1, row + 1 + rowBytes);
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
