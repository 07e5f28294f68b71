#pragma once
// The avatar set: round badges of animal faces, painted by code.

#include <string>
#include <vector>

namespace wr {

// Paints and registers each avatar under its name.
void RegisterAvatarPictures();
// The names, in avatar order ("fe_avatar_0", ...).
const std::vector<std::string>& AvatarNames();

}  // namespace wr
