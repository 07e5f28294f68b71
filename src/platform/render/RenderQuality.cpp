#include "platform/render/RenderQuality.hpp"

#include "platform/render/RenderSettings.hpp"

namespace wr {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

QualityLevel ResolveQuality(QualityChoice choice, std::string_view glRenderer) {
  switch (choice) {
    case QualityChoice::Low: return QualityLevel::Low;
    case QualityChoice::High: return QualityLevel::High;
    case QualityChoice::Auto: break;
  }
  return IsSoftwareRenderer(glRenderer) ? QualityLevel::Low : QualityLevel::High;
}

QualityProfile ProfileOf(QualityLevel level) {
  // Low: a software renderer shades every mesh twice with shadows on, so they go (the map stays
  // small for a player who turns them back on); the fog has all but hidden the world by 240 m;
  // and the world drawn at half the window's side is a quarter of the pixels, upscaled smoothly
  // under a sharp interface.
  if (level == QualityLevel::Low) return {false, 1024, 240.0f, 0.5f};
  return {true, 2048, 0.0f, 1.0f};
}

void ApplyQuality(QualityLevel level) {
  const QualityProfile p = ProfileOf(level);
  RenderSettings::shadows = p.shadows ? ShadowQuality::Soft : ShadowQuality::Off;
  RenderSettings::shadowMapSize = p.shadowMapSize;
  RenderSettings::drawDistance = p.drawDistance;
  RenderSettings::resolutionScale = p.resolutionScale;
}

std::optional<QualityChoice> ParseQualityChoice(std::string_view word) {
  if (word == "auto") return QualityChoice::Auto;
  if (word == "low") return QualityChoice::Low;
  if (word == "high") return QualityChoice::High;
  return std::nullopt;
}

std::optional<QualityChoice> QualityChoiceFromStored(int stored) {
  if (stored < 0 || stored > 2) return std::nullopt;
  return static_cast<QualityChoice>(stored);
}

const char* QualityName(QualityChoice choice) {
  switch (choice) {
    case QualityChoice::Low: return "low";
    case QualityChoice::High: return "high";
    case QualityChoice::Auto: break;
  }
  return "auto";
}

const char* QualityName(QualityLevel level) { return level == QualityLevel::Low ? "low" : "high"; }

}  // namespace wr
