#pragma once
// Where game code finds the advertising services and the network's state. A run installs one
// provider; with none installed every advert quietly never loads.

#include "platform/ads/AdUnits.hpp"
#include "platform/ads/VideoAds.hpp"

namespace wr {

class AdServices {
 public:
  static AdUnitService& Units();
  static VideoAdService& Videos();
  // The services to use from now on; null puts back the one that serves nothing. Not owned.
  static void Install(AdUnitService* units, VideoAdService* videos);
  // Puts back the empty services if `units` is the one installed (a provider going away).
  static void Uninstall(const AdUnitService* units);

  // Whether the device has a network connection of any kind: a setting of the run
  // (--offline), changed by the console. Nothing here probes a real network.
  static bool NetworkReachable();
  static void SetNetworkReachable(bool reachable);
};

}  // namespace wr
