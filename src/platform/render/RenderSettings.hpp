#pragma once
// The look of the world that is not one object's: sky, fog, ambient light and the quality
// choices. Plain values; scenes set them when they build, the renderer reads them each frame.

#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class ShadowQuality { Off, Soft };

struct RenderSettings {
  static inline Color skyTop{0.24f, 0.46f, 0.82f, 1.0f};      // zenith colour
  static inline Color skyHorizon{0.72f, 0.84f, 0.95f, 1.0f};  // colour at the horizon, also the fog's
  static inline Color groundAmbient{0.30f, 0.27f, 0.22f, 1.0f}; // light bounced up from the ground
  static inline float fogDensity = 0.006f;                    // per metre (exponential squared fog)
  static inline float sunSize = 0.03f;                        // radius of the sun disc, radians
  static inline ShadowQuality shadows = ShadowQuality::Soft;
  static inline float shadowDistance = 90.0f;                 // metres from the camera that get shadows
  static inline bool showMinimap = true;                      // the quality menu may hide it
  // Set by the quality level (RenderQuality), never by a scene:
  static inline int shadowMapSize = 2048;                     // texels on a side of the sun's depth map
  static inline float drawDistance = 0.0f;                    // metres to the far plane at most; 0: the camera's
  static inline float resolutionScale = 1.0f;                 // world pixels per window pixel on a side, 0.25..1
  static inline float grassDensity = 1.0f;                    // share of thinnable copies drawn (grass), 0..1

  // Back to the default look; the quality choices (shadows, minimap, the level's profile) are the
  // player's and stay.
  static void ResetLook() {
    skyTop = {0.24f, 0.46f, 0.82f, 1.0f};
    skyHorizon = {0.72f, 0.84f, 0.95f, 1.0f};
    groundAmbient = {0.30f, 0.27f, 0.22f, 1.0f};
    fogDensity = 0.006f;
    sunSize = 0.03f;
    shadowDistance = 90.0f;
  }
  static void Reset() { ResetLook(); }
};

}  // namespace wr
