#pragma once
// The second advertising service: full-screen videos by placement name ("video",
// "rewardedVideo"). Callbacks arrive later on the main thread, between frames; an empty one is
// simply not called.

#include <functional>
#include <string>

#include "platform/ads/AdTypes.hpp"

namespace wr {

struct VideoAdListener {
  std::function<void()> onInitializationComplete;
  std::function<void(VideoError, const std::string& message)> onInitializationFailed;
  std::function<void(const std::string& placement)> onLoaded;
  std::function<void(const std::string& placement, VideoError, const std::string& message)> onLoadFailed;
  std::function<void(const std::string& placement, VideoError, const std::string& message)> onShowFailed;
  std::function<void(const std::string& placement)> onShowStart;
  std::function<void(const std::string& placement)> onShowClick;
  std::function<void(const std::string& placement, VideoShowState)> onShowComplete;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual bool IsSupported() const = 0;
  virtual std::string PlatformName() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, VideoAdListener listener) = 0;
  virtual void Load(const std::string& placement, VideoAdListener listener) = 0;
  virtual void Show(const std::string& placement, VideoAdListener listener) = 0;
};

}  // namespace wr
