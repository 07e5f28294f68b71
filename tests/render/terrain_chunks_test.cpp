// The terrain's index buffer laid out in chunks: every cell's two triangles, once each, with the
// height field's winding, whatever the grid size against the chunk size; each chunk is one run
// of the buffer and its sphere holds every vertex it draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/HeightField.hpp"
#include "platform/render/RenderPasses.hpp"

namespace wr {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> Triangles(const std::vector<std::uint32_t>& indices) {
  std::vector<Triangle> out;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) out.push_back({indices[i], indices[i + 1], indices[i + 2]});
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TerrainChunks, EveryCellIsDrawnOnceWithTheFieldsWindingAndEachChunkHoldsItsVertices) {
  const struct {
    int resolution;
    int chunkCells;
  } cases[] = {{2, 16}, {17, 16}, {18, 16}, {40, 8}, {65, 16}};
  for (const auto& c : cases) {
    HeightField field = HeightField::Flat(100.0f, c.resolution, glm::vec3(-50, 0, -50));
    for (std::size_t i = 0; i < field.heights.size(); ++i) field.heights[i] = static_cast<float>(i % 7) * 0.5f;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> whole;
    field.AppendTriangles(positions, whole);

    std::vector<TerrainChunk> chunks;
    const std::vector<std::uint32_t> chunked = ChunkTerrainGrid(c.resolution, positions, c.chunkCells, chunks);
    EXPECT_EQ(Triangles(chunked), Triangles(whole)) << c.resolution << " / " << c.chunkCells;
    const int perSide = (c.resolution - 1 + c.chunkCells - 1) / c.chunkCells;
    ASSERT_EQ(chunks.size(), static_cast<std::size_t>(perSide * perSide)) << c.resolution;
    int next = 0;
    for (const TerrainChunk& chunk : chunks) {
      EXPECT_EQ(chunk.firstIndex, next);
      next += chunk.indexCount;
      for (int i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i)
        EXPECT_LE(glm::length(positions[chunked[static_cast<std::size_t>(i)]] - chunk.centre), chunk.radius + 1e-3f);
    }
    EXPECT_EQ(next, static_cast<int>(chunked.size()));
  }
}

}  // namespace
}  // namespace wr
