#pragma once
// How much picture the machine can afford. The player stores a choice (automatic, low or high);
// automatic means low on a software OpenGL renderer, whose every pixel and shadow texel costs
// processor time, and high on a graphics card. What each level draws is the game's to say: it
// hands the two levels' values to PictureQuality once, before the first frame.

#include <optional>
#include <string>
#include <string_view>

namespace wr {

enum class QualityChoice { Auto = 0, Low = 1, High = 2 };  // as stored
enum class QualityLevel { Low, High };

// The parts of the picture a level changes; the rest of the look belongs to the scene.
struct QualityProfile {
  bool shadows = true;           // the sun casts shadows at all
  int shadowMapSize = 2048;      // texels on a side of the sun's depth map
  float drawDistance = 0.0f;     // metres to the far plane at most; 0 keeps the camera's own
  float resolutionScale = 1.0f;  // the world's pixels per window pixel on a side (the interface stays sharp)
  float grassDensity = 1.0f;     // share of the grass tufts drawn, 0..1
};

// The two levels' values, as the game's data gives them.
struct QualityLevels {
  QualityProfile low;   // for software renderers and slow machines
  QualityProfile high;  // the full picture

  const QualityProfile& Of(QualityLevel level) const { return level == QualityLevel::Low ? low : high; }
};

// True for Mesa's software rasterisers (llvmpipe, softpipe, swrast), by their GL_RENDERER text.
bool IsSoftwareRenderer(std::string_view glRenderer);
QualityLevel ResolveQuality(QualityChoice choice, std::string_view glRenderer);
// Puts a level's values into RenderSettings, where the renderer reads them each frame.
void ApplyQuality(const QualityProfile& profile);

// The run's picture quality, an engine service: the levels the game gave and the driver the
// window got, so that a choice made in the settings takes effect on the next frame.
class PictureQuality {
 public:
  static PictureQuality& Current();  // the running engine's

  // The game's two levels; until they are given a choice changes nothing.
  void Init(const QualityLevels& levels);
  // The window's GL_RENDERER text, which the automatic choice reads; empty without a window.
  void SetRenderer(std::string glRenderer) { renderer_ = std::move(glRenderer); }
  // False keeps the sun's shadows off whatever level is chosen (the run was started without them).
  void SetShadowsAllowed(bool allowed) { shadowsAllowed_ = allowed; }

  // Resolves the choice against the driver and applies its level; nothing before Init.
  std::optional<QualityLevel> Choose(QualityChoice choice);

  bool ready() const { return ready_; }
  const QualityLevels& levels() const { return levels_; }
  // The level last applied (high until a choice is made).
  QualityLevel level() const { return level_; }

 private:
  QualityLevels levels_;                  // the game's values for each level
  std::string renderer_;                  // GL_RENDERER of the window, empty headless
  QualityLevel level_ = QualityLevel::High;  // what RenderSettings hold now
  bool ready_ = false;                    // Init has been called
  bool shadowsAllowed_ = true;            // false: every level is applied without shadows
};

// "auto", "low" or "high"; nothing for any other word.
std::optional<QualityChoice> ParseQualityChoice(std::string_view word);
// A stored number: 0, 1 or 2; nothing for any other.
std::optional<QualityChoice> QualityChoiceFromStored(int stored);
const char* QualityName(QualityChoice choice);
const char* QualityName(QualityLevel level);

}  // namespace wr
