/*
 * Turns a parsed quality document into the two picture quality profiles, or into one error text
 * naming the section and field at fault. Each level passes through the same checks: unknown keys
 * first, then the shadow switch, then the numbers and the power of two rule, and the first failure
 * ends the parse. Both levels are read into a local that reaches the result only once they have
 * passed. GameQuality keeps that result in a static for the rest of the run.
 */
#include "content/QualityData.hpp"

#include <initializer_list>

#include "content/DataFiles.hpp"

namespace wr {

namespace {

constexpr int kSmallestShadowMap = 256;   // texels on a side; the renderer keeps within these
constexpr int kLargestShadowMap = 4096;
constexpr float kFarthestDraw = 5000.0f;  // metres; the world is far smaller

bool QualityKeysKnown(const nlohmann::json& section, const std::string& where,
                      std::initializer_list<const char*> keys, std::string& error) {
  for (const auto& item : section.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (!known) {
      error = where + "." + item.key() + ": not a quality value the game knows";
      return false;
    }
  }
  return true;
}

// Fills p field by field, so a failure part way can leave it half written; ParseQuality drops it
// in that case.
bool ReadQualityLevel(const nlohmann::json& doc, const char* name, QualityProfile& p, std::string& error) {
  const std::string where = std::string("quality.json: ") + name;
  if (!doc.contains(name) || !doc[name].is_object()) {
    error = where + ": expected an object";
    return false;
  }
  const nlohmann::json& s = doc[name];
  if (!QualityKeysKnown(s, where, {"shadows", "shadowMapSize", "drawDistance", "resolutionScale", "grassDensity"},
                        error))
    return false;
  if (!s.contains("shadows") || !s["shadows"].is_boolean()) {
    error = where + ".shadows: expected true or false";
    return false;
  }
  p.shadows = s["shadows"].get<bool>();
  JsonFields f(s, where);
  if (!f.Int("shadowMapSize", p.shadowMapSize, kSmallestShadowMap, kLargestShadowMap) ||
      !f.Float("drawDistance", p.drawDistance, 0.0f, kFarthestDraw) ||
      !f.Float("resolutionScale", p.resolutionScale, 0.25f, 1.0f) ||
      !f.Float("grassDensity", p.grassDensity, 0.0f, 1.0f))
    return error = f.error(), false;
  // Depth maps are sized in powers of two; another size would only waste texels.
  if ((p.shadowMapSize & (p.shadowMapSize - 1)) != 0) {
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0 and passes, while
    // 768 & 767 leaves 512 and is refused.
    error = where + ".shadowMapSize: expected a power of two (256, 512, 1024, 2048 or 4096)";
    return false;
  }
  return true;
}

}  // namespace

QualityLoad ParseQuality(const nlohmann::json& doc) {
  QualityLoad load;
  if (!doc.is_object()) {
    load.error = "quality.json: expected an object";
    return load;
  }
  for (const auto& item : doc.items())
    if (item.key() != "low" && item.key() != "high") {
      load.error = "quality.json: " + item.key() + ": not a quality level the game knows (\"low\" or \"high\")";
      return load;
    }
  QualityLevels levels;
  if (!ReadQualityLevel(doc, "low", levels.low, load.error) || !ReadQualityLevel(doc, "high", levels.high, load.error))
    return load;
  load.levels = levels;
  return load;
}

QualityLoad LoadQuality() { return LoadDataFile<QualityLoad>(DataPath("quality.json"), ParseQuality); }

const QualityLevels& GameQuality() {
  // Initialised on the first call only, so a later change to the file has no effect until the next
  // run.
  static const QualityLevels levels = RequiredData(LoadQuality()).levels;
  return levels;
}

}  // namespace wr
