#pragma once
// How much picture the machine can afford. The player stores a choice (automatic, low or high);
// automatic means low on a software OpenGL renderer, whose every pixel and shadow texel costs
// processor time, and high on a graphics card.

#include <optional>
#include <string_view>

namespace wr {

enum class QualityChoice { Auto = 0, Low = 1, High = 2 };  // as stored
enum class QualityLevel { Low, High };

// The parts of the picture a level changes; the rest of the look belongs to the scene.
struct QualityProfile {
  bool shadows;           // the sun casts shadows at all
  int shadowMapSize;      // texels on a side of the sun's depth map
  float drawDistance;     // metres to the far plane at most; 0 keeps the camera's own
  float resolutionScale;  // the world's pixels per window pixel on a side (the interface stays sharp)
};

// True for Mesa's software rasterisers (llvmpipe, softpipe, swrast), by their GL_RENDERER text.
bool IsSoftwareRenderer(std::string_view glRenderer);
QualityLevel ResolveQuality(QualityChoice choice, std::string_view glRenderer);
QualityProfile ProfileOf(QualityLevel level);
// Puts the level's profile into RenderSettings, where the renderer reads it each frame.
void ApplyQuality(QualityLevel level);

// "auto", "low" or "high"; nothing for any other word.
std::optional<QualityChoice> ParseQualityChoice(std::string_view word);
// A stored number: 0, 1 or 2; nothing for any other.
std::optional<QualityChoice> QualityChoiceFromStored(int stored);
const char* QualityName(QualityChoice choice);
const char* QualityName(QualityLevel level);

}  // namespace wr
