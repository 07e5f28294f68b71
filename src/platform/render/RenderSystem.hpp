#pragma once
// The renderer in the frame (window runs only): its Render hook draws the sky, the shadowed,
// fogged world through the current camera, water, particles, the minimap and then the user
// interface on top. It is made once the window's OpenGL context is current and must be
// destroyed while that context still is.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.hpp"

namespace wr {

struct RenderStats {
  int drawCalls = 0;            // in the last frame
  long long triangles = 0;      // in the last frame
  int batches = 0;              // instanced mesh batches
  int drawnInstances = 0;       // mesh instances after culling
  int culledInstances = 0;
  double buildSeconds = 0;      // CPU time spent gathering and batching the frame
  double submitSeconds = 0;     // CPU time spent issuing GL commands (no GPU wait)
};

class RenderSystem final : public EngineSystem {
 public:
  // Null with the reason in `error` when a shader will not build on this driver.
  static std::unique_ptr<RenderSystem> Create(std::string& error);
  ~RenderSystem() override;

  // The live renderer, or null (always null in headless runs).
  static RenderSystem* Find();

  void Render() override;
  // A new scene often turns its camera on a frame or two after it takes over; until it does (a
  // few frames at most) the window shows the old scene's last picture rather than an empty world.
  void SceneWillUnload() override;

  // Draws the current state again and saves it as a PNG. Empty on success, else the reason.
  std::string SaveScreenshot(const std::filesystem::path& path);
  const RenderStats& stats() const { return stats_; }

 private:
  RenderSystem();
  struct Impl;
  void Draw(bool simulate);
  void ShowHeld();  // the old scene's last picture into the window's framebuffer

  std::unique_ptr<Impl> impl_;  // passes and GL state
  RenderStats stats_;
  int glErrorsTold_ = 0;  // OpenGL errors logged so far; a few are enough
  int holdFrames_ = 0;     // frames the window may still keep its picture, waiting for a camera
  bool drewAny_ = false;   // a picture has been drawn since the window opened
};

}  // namespace wr
