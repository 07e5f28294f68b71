#pragma once
// Baked navigation meshes kept on disk between runs: a bake's input rarely changes from one
// load to the next, and reading the tiles back is far cheaper than baking them.
//
// A file is named after the key of its bake (a hash of the input, the settings and the file
// format) and repeats that key inside. A file that is unreadable, damaged (its checksum fails),
// cut short, written by another format or for another input is never trusted: Load says no,
// logs why, and the caller bakes afresh (and stores the new mesh over it). A mesh read back is
// the very mesh the bake made: the same tiles, byte for byte, added in the same order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavStatus.hpp"

namespace wr {

struct NavBakeInput;

class NavMeshCache {
 public:
  // Bumped whenever the file layout or what the baker writes into its tiles changes.
  static constexpr std::uint32_t kFormatVersion = 1;

  // $XDG_CACHE_HOME/wildroar, else ~/.cache/wildroar; empty when neither can be found.
  static std::filesystem::path DefaultFolder();

  // The key of a bake: the same input and settings (the thread count aside) give the same key.
  static std::uint64_t KeyOf(const NavBakeInput& input);

  // Files live in `folder` (made when the first mesh is stored). An empty folder caches nothing.
  explicit NavMeshCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path FileFor(std::uint64_t key) const;

  // Reads the mesh stored under `key` into `out`. False (out left empty) when there is none or
  // the file cannot be trusted; the reason is logged unless the file is simply missing.
  bool Load(std::uint64_t key, NavMesh& out) const;
  // Writes `mesh` under `key`, replacing the file whole (a reader never sees half a file).
  // A failure is logged and returned; nothing else depends on it.
  NavStatus Store(std::uint64_t key, const NavMesh& mesh) const;

  // The bytes Store writes for `mesh`: for tests that compare meshes.
  static std::vector<unsigned char> Encode(std::uint64_t key, const NavMesh& mesh);

 private:
  std::filesystem::path folder_;  // where the files live; empty: caching is off
};

}  // namespace wr
