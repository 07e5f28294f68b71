/*
 * Turns a kind name into a shared controller through a cache held per engine. Load checks the
 * name, then reads the file only on a miss; SetRoot and Clear empty the cache, so the next Load
 * reads again.
 */
#include "platform/anim/AnimatorLibrary.hpp"

#include "platform/Engine.hpp"
#include "platform/DataFolder.hpp"

#include <algorithm>
#include <map>
#include <string>

namespace wr {

namespace {

struct LibraryState {
  std::filesystem::path root = DataFolder::Root() / "animators";
  // The transparent std::less<> lets find take a string_view without building a string.
  std::map<std::string, AnimatorController::LoadResult, std::less<>> loaded;  // by kind
};

// Each engine reads its controllers afresh, from the data folder until told otherwise.
LibraryState& S() { return Engine::Get().Service<LibraryState>(); }

// With no dot, slash or capital admitted, a kind can only name a file directly under the root.
bool IsKindName(std::string_view kind) {
  return !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

void AnimatorLibrary::SetRoot(std::filesystem::path folder) {
  S().root = std::move(folder);
  S().loaded.clear();
}

const std::filesystem::path& AnimatorLibrary::Root() { return S().root; }

AnimatorController::LoadResult AnimatorLibrary::Load(std::string_view kind) {
  if (!IsKindName(kind))
    return {nullptr, "animator kind '" + std::string(kind) + "': expected lower-case letters, digits and '_'"};
  auto it = S().loaded.find(kind);
  // Malformed names have returned by now, so they never take up an entry.
  if (it == S().loaded.end())
    it = S().loaded.emplace(std::string(kind), AnimatorController::FromFile(S().root / (std::string(kind) + ".json"))).first;
  return it->second;
}

void AnimatorLibrary::Clear() { S().loaded.clear(); }

}  // namespace wr
