/*
 * Keeps named pictures in one table as shared, immutable objects, so a holder's picture survives a
 * later Register or Clear.
 */
#include "platform/render/Pictures.hpp"

#include <map>

#include "platform/Log.hpp"

namespace wr {

namespace {
std::map<std::string, std::shared_ptr<const Picture>, std::less<>>& Table() {
  static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> table;
  return table;
}
// Clear does not reset this, so a picture registered again under an old name still gets a new
// revision.
std::uint64_t g_revision = 0;
}  // namespace

bool Pictures::Register(std::string name, Picture picture) {
  if (!picture.Valid()) {
    Log::Write("Pictures: '" + name + "' is refused: " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " pixels need " +
               std::to_string(static_cast<long long>(picture.width) * picture.height * 4) + " bytes, it has " +
               std::to_string(picture.rgba.size()));
    return false;
  }
  picture.revision = ++g_revision;
  // Replacing swaps the pointer and leaves the old pixels untouched for whoever still holds them.
  Table()[std::move(name)] = std::make_shared<const Picture>(std::move(picture));
  return true;
}

std::shared_ptr<const Picture> Pictures::Find(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

void Pictures::Clear() { Table().clear(); }

}  // namespace wr
