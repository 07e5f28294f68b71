/*
 * Paints two pictures in code and describes the five house adverts that show them. Paint asks a
 * colour function for each pixel and registers the finished picture under a name; Coin and Lion
 * are such functions, and in both the first shape that matches decides the colour. MakeHouseAdLook
 * names the pictures by string, so those strings must match the ones given to Paint. It also calls
 * GameAds(), which needs an acceptable ads.json.
 */
#include "content/ads/HouseAdArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "content/ads/AdsData.hpp"
#include "platform/render/Pictures.hpp"

namespace wr {

namespace {

struct Rgba {
  float r, g, b, a;
};

// A square picture painted point by point; `paint` answers the colour at (x, y) in -1..1.
void Paint(const char* name, int size, const std::function<Rgba(float, float)>& paint) {
  Picture p;
  p.width = p.height = size;
  p.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples the middle of the pixel: at size 128, x = 0 gives -0.992 and x = 127 gives +0.992.
      // The next line flips the sign for y, so row 0 is the top and v grows upwards.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f;
      const Rgba c = paint(u, v);
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      // Clamping comes before the cast because converting an out-of-range float to a byte is
      // undefined. The cast drops the fraction, so 0.5 becomes 127.
      px[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
      px[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
      px[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
      px[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
    }
  }
  Pictures::Register(name, std::move(p));
}

// A gold coin with a rim and a paw print stamped in it.
Rgba Coin(float u, float v) {
  const float r = std::hypot(u, v);
  if (r > 0.96f) return {0, 0, 0, 0};
  if (r > 0.82f) return {0.78f, 0.52f, 0.08f, 1};
  Rgba gold{1.0f, 0.8f - 0.15f * v, 0.22f, 1};
  const Rgba stamp{0.72f, 0.46f, 0.06f, 1};
  if (std::hypot(u / 0.34f, (v + 0.2f) / 0.28f) < 1.0f) return stamp;  // the pad
  // The inner toes sit slightly higher than the outer ones: their centres are at v = 0.254 for
  // 0.12 and at 0.225 for 0.36.
  for (const float toe : {-0.36f, -0.12f, 0.12f, 0.36f})
    if (std::hypot(u - toe, v - (0.22f + 0.12f * (0.4f - std::abs(toe)))) < 0.12f) return stamp;
  return gold;
}

// A lion's face in a ring of mane.
Rgba Lion(float u, float v) {
  const float r = std::hypot(u, v);
  const float angle = std::atan2(v, u);
  // Eleven waves move the edge between 0.84 and 0.96. The factor must stay a whole number, or the
  // edge would jump where atan2 wraps from pi to -pi.
  const float maneEdge = 0.9f + 0.06f * std::sin(angle * 11.0f);
  if (r > maneEdge) return {0, 0, 0, 0};
  if (r > 0.6f) return {0.55f, 0.26f, 0.08f, 1};  // mane
  const Rgba dark{0.16f, 0.09f, 0.04f, 1};
  if (std::hypot(u + 0.22f, v - 0.12f) < 0.08f || std::hypot(u - 0.22f, v - 0.12f) < 0.08f) return dark;  // eyes
  // The half-width grows downwards, from 0.085 at v = -0.05 to 0.17 at v = -0.22.
  if (std::abs(u) < 0.12f - (v + 0.12f) * 0.5f && v < -0.05f && v > -0.22f) return dark;                 // nose
  if (v < -0.3f && v > -0.36f && std::abs(u) < 0.2f) return dark;                                      // mouth
  return {0.93f, 0.66f, 0.3f, 1};
}

}  // namespace

HouseAdLook MakeHouseAdLook() {
  Paint("house_ad_coin", 128, Coin);
  Paint("house_ad_lion", 256, Lion);
  const Color deep{0.12f, 0.08f, 0.04f, 0.98f};
  const Color dusk{0.2f, 0.09f, 0.05f, 0.98f};
  const Color gold{1.0f, 0.83f, 0.2f, 1.0f};
  HouseAdLook look;
  look.banner = {"WILDROAR", "Twenty levels of the wild. Can your pride rule them all?", "house_ad_coin", deep, gold};
  look.largeBanner = {"NEW CREATURES", "Unlock them on the creature stand", "house_ad_lion", dusk, gold};
  look.interstitial = {"RULE THE SAVANNAH",
                       "Hunt, roam and bring your cub home. Free mode opens at level 5.", "house_ad_lion", deep, gold};
  look.rewarded = {"WATCH AND EARN", "Stay to the end of the countdown to collect your reward.", "house_ad_coin",
                   dusk, gold};
  look.video = {"FREE MODE", "Twenty minutes, one savannah, no rules. Spin the wheel for coins!", "house_ad_lion",
                deep, gold};
  const AdsData& ads = GameAds();
  // The rewarded test unit is a constant of AdsManager, since AdsData holds test identifiers only
  // for the banner and the interstitial.
  look.testUnits = {ads.testBannerId, ads.testInterstitialId, AdsManager::kTestRewardedUnitId};
  return look;
}

}  // namespace wr
