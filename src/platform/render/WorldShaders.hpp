#pragma once
// GLSL sources of the world pass (sky, meshes, terrain, water, shadow depth).

namespace wr::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthFragment;
extern const char* const kTerrainVertex;
extern const char* const kTerrainFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace wr::shaders
