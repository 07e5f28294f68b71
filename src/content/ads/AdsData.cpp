/*
 * Turns ads.json into an AdsData, or into an error text that names the faulty field. LoadAds hands
 * ParseAds to the shared file loader, ParseAds finds the three nested objects before it reads
 * their fields, and GameAds keeps one result for the whole run. Values are gathered in a local
 * AdsData and copied out at the very end, so a refused document leaves load.data at its defaults.
 */
#include "content/ads/AdsData.hpp"

#include "content/DataFiles.hpp"

namespace wr {

namespace {

bool Flag(const nlohmann::json& doc, const char* key, bool& out, std::string& error) {
  // The contains test must come first: indexing a const nlohmann::json with a missing key is
  // undefined.
  if (!doc.contains(key) || !doc[key].is_boolean()) {
    error = std::string("ads.json: ") + key + ": expected true or false";
    return false;
  }
  out = doc[key].get<bool>();
  return true;
}

bool Unit(JsonFields& f, const char* key, std::string& out, std::string& error) {
  if (!f.String(key, out)) {
    error = f.error();
    return false;
  }
  if (out.empty()) {
    error = f.Where(key) + ": expected a unit identifier that is not empty";
    return false;
  }
  return true;
}

bool Seconds(JsonFields& f, const char* key, double& out, std::string& error) {
  // The timing fields are doubles but Float fills a float, so the value passes through v; 0.1
  // arrives as about 0.1000000015. On failure out keeps its old value.
  float v = static_cast<float>(out);
  if (!f.Float(key, v, 0.0f, 60.0f)) {
    error = f.error();
    return false;
  }
  out = v;
  return true;
}

}  // namespace

AdsLoad ParseAds(const nlohmann::json& doc) {
  AdsLoad load;
  if (!doc.is_object()) {
    load.error = "ads.json: expected an object";
    return load;
  }
  JsonFields root(doc, "ads.json:");
  const nlohmann::json* units = nullptr;
  const nlohmann::json* tests = nullptr;
  const nlohmann::json* house = nullptr;
  if (!root.Object("unitIds", units) || !root.Object("testUnitIds", tests) || !root.Object("house", house)) {
    load.error = root.error();
    return load;
  }
  AdsData d;
  JsonFields u(*units, "ads.json: unitIds");
  JsonFields t(*tests, "ads.json: testUnitIds");
  JsonFields h(*house, "ads.json: house");
  std::string& e = load.error;
  // The chain stops at the first failure, and e refers to load.error, so returning load carries
  // that message.
  const bool ok = Unit(u, "banner", d.bannerId, e) && Unit(u, "bigBanner", d.bigBannerId, e) &&
                  Unit(u, "interstitial", d.interstitialId, e) && Unit(u, "rewarded", d.rewardedId, e) &&
                  Unit(t, "banner", d.testBannerId, e) && Unit(t, "interstitial", d.testInterstitialId, e) &&
                  Flag(doc, "bHasBanner", d.hasBanner, e) && Flag(doc, "bShowBannerAtStart", d.showBannerAtStart, e) &&
                  Flag(doc, "showTestAds", d.showTestAds, e) && Seconds(h, "loadDelay", d.house.loadDelay, e) &&
                  Seconds(h, "closeAfter", d.house.closeAfter, e) && Seconds(h, "rewardAfter", d.house.rewardAfter, e) &&
                  Seconds(h, "videoLength", d.house.videoLength, e);
  if (!ok) return load;
  // Read without Unit, so no test for an empty identifier is added here.
  if (!root.String("videoServiceGameId", d.videoServiceGameId)) {
    e = root.error();
    return load;
  }
  load.data = d;
  return load;
}

AdsLoad LoadAds() { return LoadDataFile<AdsLoad>(DataPath("ads.json"), ParseAds); }

const AdsData& GameAds() {
  static const AdsData data = RequiredData(LoadAds()).data;
  return data;
}

}  // namespace wr
