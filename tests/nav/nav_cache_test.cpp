// The baked-mesh cache: a stored mesh comes back identical to a bake, and a file that cannot be
// trusted is ignored with a log line, baked afresh and replaced.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/HeightField.hpp"
#include "platform/Log.hpp"
#include "platform/nav/NavMeshCache.hpp"
#include "platform/nav/NavSceneBake.hpp"
#include "support/EngineFixture.hpp"

namespace wr {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Hilly ground of several tiles with a rock and a tree on it.
NavSceneInput Hills(float rockX = 20.0f) {
  // 33 samples a side over 64 m lie 2 m apart, and the sine times cosine keeps every height within
  // 1 m of zero.
  HeightField f = HeightField::Flat(64.0f, 33);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) f.heights[static_cast<std::size_t>(z) * 33 + x] = std::sin(0.3f * x) * std::cos(0.2f * z);
  NavSceneInput in;
  in.grounds.push_back(f);
  // The rock reaches from 2 m below zero to 2 m above, so it stands clear of the ground wherever
  // rockX puts it. Moving it is how the tests get a second, different bake.
  in.bake.boxes.push_back({{rockX, 0.0f, 20.0f}, {2.0f, 2.0f, 2.0f}});
  in.bake.cylinders.push_back({{40.0f, -1.0f, 40.0f}, 0.6f, 5.0f});
  return in;
}

NavSceneBakeOptions Options(const fs::path& folder) {
  NavSceneBakeOptions o;
  o.bake.tileSize = 48;  // several tiles: their order in the file matters
  o.cacheFolder = folder;
  return o;
}

Bytes ReadAll(const fs::path& p) {
  // Reading through the stream's buffer keeps whitespace bytes. A file that won't open gives an
  // empty vector.
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const Bytes& b) {
  // Truncating leaves no tail of the old file behind a shorter one. The stream closes on return,
  // so the next bake reads the whole new content.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The key the scene bake files `in` under with `o`.
std::uint64_t KeyFor(const NavSceneInput& in, const NavSceneBakeOptions& o) {
  // This has to build the same input as the scene bake: ground triangles appended in order, then
  // the options' settings over the input's own. Otherwise FileFor would name a file the bake never
  // wrote.
  NavBakeInput bake = in.bake;
  for (const HeightField& g : in.grounds) g.AppendTriangles(bake.vertices, bake.indices);
  bake.settings = o.bake;
  return NavMeshCache::KeyOf(bake);
}

class NavCacheTest : public wr::test::EngineTest {
 protected:
  void SetUp() override {
    // A table-driven test's name contains a slash, as in ".../CutShort", so its folder is nested
    // one level deeper.
    folder = fs::temp_directory_path() / ("wildroar-navcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run would count as hits. The folder isn't created here, because one
    // test checks that an uncached bake leaves it absent.
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Bakes (or reads) through the scene bake and returns the mesh's bytes.
  Bytes Run(const NavSceneInput& in, const NavSceneBakeOptions& o) {
    NavStatus why;
    std::unique_ptr<NavWorld> world = BakeNavWorld(in, o, &why);
    EXPECT_TRUE(world) << why.message;
    // A failed bake is recorded above and gives empty bytes, so the test runs on.
    return world ? NavMeshCache::Encode(KeyFor(in, o), world->mesh()) : Bytes{};
  }

  fs::path folder;
};

TEST_F(NavCacheTest, AStoredMeshReadsBackIdenticalToABakeAndWalksTheSame) {
  const NavSceneInput in = Hills();
  NavSceneBakeOptions uncached = Options({});
  uncached.allCores = false;
  const Bytes baked = Run(in, uncached);
  ASSERT_FALSE(baked.empty());
  EXPECT_FALSE(fs::exists(folder)) << "no folder, no cache";

  // The folder is still absent, so this run misses, bakes and stores.
  const Bytes stored = Run(in, Options(folder));
  const fs::path file = NavMeshCache(folder).FileFor(KeyFor(in, Options(folder)));
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(stored, baked) << "many threads bake what one does";

  // Loaded directly because Run would return the same bytes even if it had quietly baked again.
  NavMesh read;
  ASSERT_TRUE(NavMeshCache(folder).Load(KeyFor(in, Options(folder)), read));
  EXPECT_EQ(NavMeshCache::Encode(KeyFor(in, Options(folder)), read), baked);
  EXPECT_EQ(Run(in, Options(folder)), baked);

  // Equal bytes say nothing about what is rebuilt on loading, so paths, islands and radius are
  // compared with a mesh that never went through a file.
  NavStatus why;
  std::unique_ptr<NavWorld> fresh = BakeNavWorld(in, uncached, &why);
  ASSERT_TRUE(fresh);
  const glm::vec3 from{5.0f, 0.0f, 20.0f}, to{35.0f, 0.0f, 20.0f};  // round the rock
  EXPECT_EQ(read.FindPath(from, to), fresh->mesh().FindPath(from, to));
  EXPECT_EQ(read.IslandCount(), fresh->mesh().IslandCount());
  EXPECT_FLOAT_EQ(read.BakedAgentRadius(), fresh->mesh().BakedAgentRadius());
  // Checked last, so the first miss and its store must have been silent too.
  EXPECT_TRUE(Log::Lines().empty()) << "a hit says nothing";
}

TEST(NavCacheKey, FollowsTheInputAndTheSettingsButNotTheThreadCount) {
  const NavSceneBakeOptions o = Options({});
  const std::uint64_t key = KeyFor(Hills(), o);
  // Thread count doesn't alter the mesh, so it must not alter the key, or a stored file would be
  // missed needlessly.
  NavSceneBakeOptions threads = o;
  threads.bake.threads = 4;
  NavSceneBakeOptions coarse = o;
  coarse.bake.cellSize = 0.4f;
  EXPECT_EQ(KeyFor(Hills(), threads), key);
  EXPECT_NE(KeyFor(Hills(), coarse), key);
  EXPECT_NE(KeyFor(Hills(21.0f), o), key);
}

// Rewrites the trailing checksum so that only the change under test is wrong with the file.
void Reseal(Bytes& b) {
  // 64-bit FNV-1a over all but the last eight bytes: a 300-byte file hashes bytes 0 to 291 and
  // gets its sum at 292. The file must hold at least eight bytes.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i + 8 < b.size(); ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  std::memcpy(b.data() + b.size() - 8, &h, 8);
}

struct BadFile {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* label;
  void (*spoil)(Bytes& file, const Bytes& other);  // `other`: a good file of another bake
  const char* logged;                              // part of the log line
};

// OneByteFlipped isn't resealed, so the checksum catches it. NotOurs is 300 bytes long to get past
// the length check that stops Empty.
const BadFile kBadFiles[] = {
    {"CutShort", [](Bytes& b, const Bytes&) { b.resize(b.size() / 2); }, "damaged"},
    {"OneByteFlipped", [](Bytes& b, const Bytes&) { b[b.size() / 3] ^= 0x40; }, "damaged"},
    {"NotOurs", [](Bytes& b, const Bytes&) { b.assign(300, 'x'); }, "not a navmesh file"},
    {"Empty", [](Bytes& b, const Bytes&) { b.clear(); }, "too short"},
    {"OtherFormat",
     [](Bytes& b, const Bytes&) {
       // The format number starts behind the first eight bytes.
       b[8] = 99;
       Reseal(b);
     },
     "format 99"},
    {"AnotherBake", [](Bytes& b, const Bytes& other) { b = other; }, "another bake"},
    {"TileSizeLies",
     [](Bytes& b, const Bytes&) {
       // The first tile's size field sits after the header, parameters, agent, bounds and count.
       const std::size_t at = 8 + 4 + 8 + 12 + 4 + 4 + 4 + 4 + 12 + 24 + 4;
       // The offset comes to 88 and must follow any change to the fields before it.
       std::uint32_t size = 0;
       std::memcpy(&size, b.data() + at, 4);
       size -= 4;
       std::memcpy(b.data() + at, &size, 4);
       Reseal(b);
     },
     "tile 0"},
};

class NavCacheBadFile : public NavCacheTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(NavCacheBadFile, IsIgnoredWithALogLineRebakedAndReplaced) {
  const NavSceneInput in = Hills();
  const NavSceneInput otherIn = Hills(22.0f);
  const Bytes good = Run(in, Options(folder));
  const fs::path file = NavMeshCache(folder).FileFor(KeyFor(in, Options(folder)));
  // Stores a second good file under its own key, for the AnotherBake case to copy over the first.
  Run(otherIn, Options(folder));
  const Bytes other = ReadAll(NavMeshCache(folder).FileFor(KeyFor(otherIn, Options(folder))));
  ASSERT_FALSE(other.empty());
  Bytes spoilt = ReadAll(file);
  GetParam().spoil(spoilt, other);
  WriteAll(file, spoilt);
  // Marked after the good bakes, so only the next run's lines count: one for the refusal, none for
  // the rebake.
  const wr::test::LogMark since;

  EXPECT_EQ(Run(in, Options(folder)), good);
  ASSERT_EQ(since.Lines().size(), 1u);
  EXPECT_NE(since.Lines()[0].find("Navmesh cache: ignoring"), std::string::npos) << since.Lines()[0];
  EXPECT_NE(since.Lines()[0].find(GetParam().logged), std::string::npos) << since.Lines()[0];
  NavMesh read;
  EXPECT_TRUE(NavMeshCache(folder).Load(KeyFor(in, Options(folder)), read)) << "the rebake replaced the file";
}

INSTANTIATE_TEST_SUITE_P(Table, NavCacheBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(NavCacheTest, AFileThatCannotBeReadOrReplacedIsLoggedAndTheBakeStands) {
  const NavSceneInput in = Hills();
  const fs::path file = NavMeshCache(folder).FileFor(KeyFor(in, Options(folder)));
  fs::create_directories(file);  // a folder where the file should be: unreadable, unreplaceable
  NavSceneBakeOptions uncached = Options({});
  // The unreadable file must not stop the bake, nor the failed store lose its result.
  EXPECT_EQ(Run(in, Options(folder)), Run(in, uncached));
  EXPECT_TRUE(Log::Contains("Navmesh cache: ignoring")) << "the read";
  EXPECT_TRUE(Log::Contains("Navmesh cache: could not store")) << "the write";
}

}  // namespace
}  // namespace wr
