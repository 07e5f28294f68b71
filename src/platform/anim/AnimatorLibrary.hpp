#pragma once
// Finds the state machine of a model kind: data/animators/<kind>.json, read once per run and
// shared by every animator of that kind. A refused file is remembered with its message so
// each later animator of the kind reports it without reading the file again.

#include <filesystem>
#include <string_view>

#include "platform/anim/AnimatorController.hpp"

namespace wr {

class AnimatorLibrary {
 public:
  // The folder holding the <kind>.json files. Changing it forgets what was read.
  static void SetRoot(std::filesystem::path folder);
  static const std::filesystem::path& Root();

  // The kind's controller, or the reason it was refused. Kinds are lower-case letters,
  // digits and underscores (they name files; nothing else is looked up).
  static AnimatorController::LoadResult Load(std::string_view kind);

  // Forgets every controller read (tests that rewrite files).
  static void Clear();
};

}  // namespace wr
