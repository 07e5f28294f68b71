/*
 * Picks a random picture each time the object is enabled. The upper bound is exclusive: two or
 * more pictures give index 0 or 1, a single one gives 0, and an empty list changes nothing.
 */
#include "frontend/ChangeLoading.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Image.hpp"

namespace wr {

void ChangeLoading::OnEnable() {
  auto* image = gameObject().GetComponent<Image>();
  if (!image || LoadingImgs.empty()) return;
  const int choices = static_cast<int>(std::min<std::size_t>(2, LoadingImgs.size()));
  image->picture = LoadingImgs[static_cast<std::size_t>(Random::Range(0, choices))];
}

void ChangeLoading::Describe() {
  WR_CLASS(ChangeLoading).WR_FIELD(LoadingImgs);
}

}  // namespace wr
