#pragma once
// Pictures by name: what content paints (icons, banners, button faces) and what images and
// materials name. The renderer uploads a picture the first time it is drawn and again after
// it is replaced.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

struct Picture {
  int width = 0;                    // pixels
  int height = 0;                   // pixels
  std::vector<std::uint8_t> rgba;   // width * height * 4 bytes, top row first, straight alpha
  std::uint64_t revision = 0;       // set by Pictures on every Register

  bool Valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
};

class Pictures {
 public:
  // Adds or replaces a picture. A picture whose pixel count does not match its size is
  // refused with a log line naming it; false then.
  static bool Register(std::string name, Picture picture);
  // The picture of that name, or null.
  static std::shared_ptr<const Picture> Find(std::string_view name);
  static void Clear();
};

}  // namespace wr
