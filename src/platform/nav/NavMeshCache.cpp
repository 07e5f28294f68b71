/*
 * Keeps baked navigation meshes on disk, each in a file named after a 64-bit hash of the bake
 * input, so an unchanged input can be loaded instead of baked again. The key from KeyOf goes to
 * Load, and after a miss and a bake to Store. Encode and Decode mirror each other field by field:
 * a change to one needs the same change in the other and a new kFormatVersion. Load tests the file
 * from the outside in (length, magic, checksum, version, key) before Decode rebuilds the Detour
 * mesh. A refused file is logged and counts as a miss.
 */
#include "platform/nav/NavMeshCache.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

#include <unistd.h>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/Log.hpp"
#include "platform/nav/NavInternal.hpp"
#include "platform/nav/NavMeshBaker.hpp"

namespace wr {

namespace {

// Eight separate characters with no terminating zero, so sizeof(kMagic) is exactly the 8 bytes
// written and compared.
constexpr char kMagic[8] = {'W', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};
// A tile larger than this is no tile of ours: the file is refused before anything is allocated.
constexpr std::uint32_t kMaxTileBytes = 64u << 20;

// 64-bit FNV-1a: small, stable across runs and machines of one byte order.
class Hasher {
 public:
  // The state carries over between calls, so two short calls hash the same as one long one. Where
  // one list ends and the next begins leaves no trace unless the caller hashes a count too.
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Value(const T& v) {
    // Hashes the value as it lies in memory, so T must have no padding. 0.0f and -0.0f compare
    // equal but hash differently, which at worst costs an extra bake.
    Bytes(&v, sizeof(v));
  }
  void Vec(const glm::vec3& v) {
    Value(v.x);
    Value(v.y);
    Value(v.z);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Any new setting that affects the mesh must be added here, or a mesh baked with its old value
// would still be found under the same key.
void HashSettings(Hasher& h, const NavBakeSettings& s) {
  // Field by field: padding bytes must not reach the key. `threads` changes nothing baked.
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                  s.detailSampleMaxError})
    h.Value(f);
  h.Value(s.tileSize);
  h.Value(static_cast<std::uint8_t>(s.partition));
  h.Value(s.vertsPerPoly);
}

// Appends plain values to a byte buffer.
class Writer {
 public:
  // Holds only a reference: the buffer must outlive the writer.
  explicit Writer(std::vector<unsigned char>& out) : out_(out) {}
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof(v));
  }

 private:
  std::vector<unsigned char>& out_;
};

// Reads plain values back, failing (and staying failed) at the end of the buffer.
class Reader {
 public:
  // Keeps bare pointers into the caller's buffer, which must stay alive and keep its size while
  // the reader is used.
  Reader(const unsigned char* data, std::size_t size) : p_(data), end_(data + size) {}
  bool Bytes(void* to, std::size_t n) {
    // Compares n with the bytes left instead of moving the pointer first, so a huge n cannot step
    // past the end. On failure `to` is untouched, and the cleared flag makes later reads fail too.
    if (!ok_ || static_cast<std::size_t>(end_ - p_) < n) return ok_ = false;
    std::memcpy(to, p_, n);
    p_ += n;
    return true;
  }
  template <class T>
  bool Value(T& v) {
    return Bytes(&v, sizeof(v));
  }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  bool ok() const { return ok_; }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
  bool ok_ = true;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t n) {
  Hasher h;
  h.Bytes(data, n);
  return h.value();
}

std::string Hex(std::uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the last digit backwards, leaving leading zeros: 0x2f puts 'f' at 15 and '2' at 14,
  // giving "000000000000002f".
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 15u];
  return s;
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Detour trusts a tile's header for the sizes of its parts: they must add up to the bytes read.
bool TileAddsUp(const unsigned char* tile, std::uint32_t size) {
  // The caller must have made sure that the tile holds at least a whole header.
  dtMeshHeader h;
  std::memcpy(&h, tile, sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // A negative count would turn into a huge one in the casts below, and the upper limit keeps the
  // 64-bit sum from overflowing.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  // Detour pads each part of a tile to 4 bytes, so the parts are rounded one by one and not as a
  // total. Five vertices, for example, take 5 * 12 = 60 bytes.
  const std::uint64_t expected =
      Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.vertCount)) +
      Align4(sizeof(dtPoly) * static_cast<std::uint64_t>(h.polyCount)) +
      Align4(sizeof(dtLink) * static_cast<std::uint64_t>(h.maxLinkCount)) +
      Align4(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(h.detailMeshCount)) +
      Align4(sizeof(float) * 3 * static_cast<std::uint64_t>(h.detailVertCount)) +
      Align4(sizeof(unsigned char) * 4 * static_cast<std::uint64_t>(h.detailTriCount)) +
      Align4(sizeof(dtBVNode) * static_cast<std::uint64_t>(h.bvNodeCount)) +
      Align4(sizeof(dtOffMeshConnection) * static_cast<std::uint64_t>(h.offMeshConCount));
  return expected == size;
}

// Rebuilds a mesh from the file's body; the reason in `why` when it cannot be trusted.
std::unique_ptr<nav_detail::NavMeshData> Decode(Reader& r, std::string& why) {
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  float agent[3];
  glm::vec3 lo, hi;
  std::uint32_t tiles = 0;
  // Reads in the order Encode wrote, and the first short read ends the chain. The values are used
  // only once all of them have arrived.
  if (!r.Bytes(params.orig, sizeof(params.orig)) || !r.Value(params.tileWidth) || !r.Value(params.tileHeight) ||
      !r.Value(params.maxTiles) || !r.Value(params.maxPolys) || !r.Bytes(agent, sizeof(agent)) ||
      !r.Bytes(&lo, sizeof(lo)) || !r.Bytes(&hi, sizeof(hi)) || !r.Value(tiles)) {
    why = "it is cut short";
    return nullptr;
  }
  // maxTiles is known to be positive by the time it is cast to unsigned, so the comparison holds.
  if (params.maxTiles <= 0 || tiles == 0 || tiles > static_cast<std::uint32_t>(params.maxTiles)) {
    why = "its tile count is out of range";
    return nullptr;
  }
  auto data = std::make_unique<nav_detail::NavMeshData>();
  data->mesh = dtAllocNavMesh();
  data->query = dtAllocNavMeshQuery();
  if (!data->mesh || !data->query || dtStatusFailed(data->mesh->init(&params))) {
    why = "Detour could not set up its mesh";
    return nullptr;
  }
  for (std::uint32_t i = 0; i < tiles; ++i) {
    std::uint32_t size = 0;
    // The size is held against the bytes left before any memory is asked for, so a tile can never
    // claim more than the file has.
    if (!r.Value(size) || size == 0 || size > kMaxTileBytes || size > r.left()) {
      why = "tile " + std::to_string(i) + " is cut short";
      return nullptr;
    }
    if (size < sizeof(dtMeshHeader)) {
      why = "tile " + std::to_string(i) + " is too small";
      return nullptr;
    }
    // Must come from dtAlloc, because DT_TILE_FREE_DATA below lets the mesh release the tile with
    // Detour's own free. The size already fits the reader, so only a failed allocation can end up
    // in the branch below.
    auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!tile || !r.Bytes(tile, size)) {
      dtFree(tile);
      why = "out of memory for tile " + std::to_string(i);
      return nullptr;
    }
    if (!TileAddsUp(tile, size)) {
      dtFree(tile);
      why = "tile " + std::to_string(i) + " does not match its own header";
      return nullptr;
    }
    // On success the mesh owns the tile. On failure it is still ours and has to be freed here.
    if (dtStatusFailed(data->mesh->addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile);
      why = "Detour refused tile " + std::to_string(i);
      return nullptr;
    }
  }
  if (r.left() != 0) {
    why = "it has bytes after its last tile";
    return nullptr;
  }
  if (NavStatus st = nav_detail::FinishMesh(*data, agent[0], agent[1], agent[2], lo, hi); !st) {
    why = st.message;
    return nullptr;
  }
  return data;
}

}  // namespace

// A relative path in either variable is passed over. With neither usable the result is empty, and
// a cache given an empty folder finds nothing and refuses to store.
std::filesystem::path NavMeshCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "wildroar";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / "wildroar";
  return {};
}

// Each list is preceded by its length; otherwise one vertex fewer and three indices more could
// feed in the same 12 bytes. List order counts: the same boxes in another order give another key.
// Hashing the format version gives each format its own file names.
std::uint64_t NavMeshCache::KeyOf(const NavBakeInput& in) {
  Hasher h;
  h.Value(kFormatVersion);
  h.Value(in.vertices.size());
  for (const glm::vec3& v : in.vertices) h.Vec(v);
  h.Value(in.indices.size());
  h.Bytes(in.indices.data(), in.indices.size() * sizeof(std::uint32_t));
  h.Value(in.boxes.size());
  for (const NavBoxObstacle& b : in.boxes) {
    h.Vec(b.center);
    h.Vec(b.halfExtents);
    for (int i = 0; i < 4; ++i) h.Value(b.rotation[i]);
  }
  h.Value(in.cylinders.size());
  for (const NavCylinderObstacle& c : in.cylinders) {
    h.Vec(c.base);
    h.Value(c.radius);
    h.Value(c.height);
  }
  h.Value(in.water.size());
  for (const NavWaterArea& w : in.water) {
    h.Value(w.outline.size());
    for (const glm::vec2& p : w.outline) {
      h.Value(p.x);
      h.Value(p.y);
    }
    h.Value(w.surface);
    h.Value(w.bottom);
  }
  HashSettings(h, in.settings);
  return h.value();
}

NavMeshCache::NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path NavMeshCache::FileFor(std::uint64_t key) const {
  return folder_ / ("navmesh-" + Hex(key) + ".bin");
}

std::vector<unsigned char> NavMeshCache::Encode(std::uint64_t key, const NavMesh& mesh) {
  std::vector<unsigned char> bytes;
  // An empty mesh gives an empty buffer, which Store reports as a failure.
  if (!mesh.data_ || !mesh.data_->mesh) return bytes;
  const nav_detail::NavMeshData& d = *mesh.data_;
  const dtNavMesh& nm = *d.mesh;
  const dtNavMeshParams& params = *nm.getParams();
  Writer w(bytes);
  w.Bytes(kMagic, sizeof(kMagic));
  w.Value(kFormatVersion);
  w.Value(key);
  w.Bytes(params.orig, sizeof(params.orig));
  w.Value(params.tileWidth);
  w.Value(params.tileHeight);
  w.Value(params.maxTiles);
  w.Value(params.maxPolys);
  const float agent[3] = {d.agentRadius, d.agentHeight, d.agentClimb};
  w.Bytes(agent, sizeof(agent));
  w.Bytes(&d.boundsMin, sizeof(d.boundsMin));
  w.Bytes(&d.boundsMax, sizeof(d.boundsMax));
  // Tiles in slot order: added back in that order they take the same slots and references.
  std::uint32_t tiles = 0;
  // getMaxTiles is the number of slots, not of tiles in use, and a free slot has no header. The
  // count goes ahead of the tiles, hence a first pass just for it.
  for (int i = 0; i < nm.getMaxTiles(); ++i)
    if (const dtMeshTile* t = nm.getTile(i); t && t->header) ++tiles;
  w.Value(tiles);
  for (int i = 0; i < nm.getMaxTiles(); ++i) {
    const dtMeshTile* t = nm.getTile(i);
    if (!t || !t->header) continue;
    w.Value(static_cast<std::uint32_t>(t->dataSize));
    w.Bytes(t->data, static_cast<std::size_t>(t->dataSize));
  }
  // The sum is computed before it is appended, so it covers everything from the magic to the last
  // tile but not itself.
  w.Value(Checksum(bytes.data(), bytes.size()));
  return bytes;
}

bool NavMeshCache::Load(std::uint64_t key, NavMesh& out) const {
  // Cleared first, so that every return of false leaves `out` empty.
  out = NavMesh();
  if (folder_.empty()) return false;
  const std::filesystem::path file = FileFor(key);
  std::error_code ec;
  // A missing file is an ordinary miss and is not logged, unlike the refusals below.
  if (!std::filesystem::exists(file, ec)) return false;
  auto refuse = [&](const std::string& why) {
    Log::Write("Navmesh cache: ignoring " + file.string() + ": " + why + "; baking afresh");
    return false;
  };
  if (!std::filesystem::is_regular_file(file, ec)) return refuse("it is not a file");
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return refuse("it cannot be read");
  constexpr std::size_t kHead = sizeof(kMagic) + sizeof(std::uint32_t) + sizeof(std::uint64_t);
  // The head is 8 + 4 + 8 = 20 bytes, so with the 8-byte checksum a file has at least 28. The
  // subtractions below rely on this, as do the two unchecked reads of version and key.
  if (bytes.size() < kHead + sizeof(std::uint64_t)) return refuse("it is too short to be a navmesh file");
  if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return refuse("it is not a navmesh file");
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof(sum), sizeof(sum));
  if (sum != Checksum(bytes.data(), bytes.size() - sizeof(sum))) return refuse("it is damaged (its checksum fails)");
  // The reader ends just before the checksum, which is why Decode can demand that nothing is left
  // after the last tile.
  Reader r(bytes.data() + sizeof(kMagic), bytes.size() - sizeof(kMagic) - sizeof(sum));
  std::uint32_t version = 0;
  std::uint64_t stored = 0;
  r.Value(version);
  r.Value(stored);
  if (version != kFormatVersion)
    return refuse("it was written in format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion));
  // Catches a file that was renamed or copied under another key's name.
  if (stored != key) return refuse("it belongs to another bake");
  std::string why;
  std::unique_ptr<nav_detail::NavMeshData> data = Decode(r, why);
  if (!data) return refuse(why);
  out = NavMesh(std::move(data));
  return true;
}

NavStatus NavMeshCache::Store(std::uint64_t key, const NavMesh& mesh) const {
  if (folder_.empty()) return NavStatus::Fail("navmesh cache: no folder to store in");
  const std::vector<unsigned char> bytes = Encode(key, mesh);
  if (bytes.empty()) return NavStatus::Fail("navmesh cache: the mesh is empty");
  const std::filesystem::path file = FileFor(key);
  auto fail = [&](const std::string& why) {
    Log::Write("Navmesh cache: could not store " + file.string() + ": " + why);
    return NavStatus::Fail("navmesh cache: " + why);
  };
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail("the folder cannot be made (" + ec.message() + ")");
  // A name of our own for the half-written file: two runs storing at once never mix bytes.
  const std::uint64_t self = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                             std::hash<std::thread::id>()(std::this_thread::get_id());
  // The part file sits in the same folder as the final one, so the rename stays within one file
  // system.
  const std::filesystem::path part = file.string() + "." + Hex(self) + ".part";
  {
    std::ofstream o(part, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show only now. The stream is
    // therefore tested after the close.
    o.close();
    if (!o) {
      std::filesystem::remove(part, ec);
      return fail("writing failed");
    }
  }
  // On POSIX the rename replaces an older file in one step: a Load running meanwhile opens either
  // the old file or the complete new one.
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return fail("the finished file cannot take its name");
  }
  return NavStatus::Ok();
}

}  // namespace wr
