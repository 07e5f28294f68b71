/*
 * Turns a quality choice and the GL renderer's name into the global RenderSettings.
 * PictureQuality::Choose resolves the choice to a level, takes that level's profile and applies
 * it; Init must have supplied the profiles first. The remaining functions convert choices to and
 * from words and stored numbers.
 */
#include "platform/render/RenderQuality.hpp"

#include "platform/Engine.hpp"
#include "platform/render/RenderSettings.hpp"

namespace wr {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  // These are Mesa's CPU rasterizers. The match is case-sensitive and finds the name anywhere in
  // the string; an empty string counts as hardware.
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

void ApplyQuality(const QualityProfile& p) {
  RenderSettings::shadows = p.shadows ? ShadowQuality::Soft : ShadowQuality::Off;
  RenderSettings::shadowMapSize = p.shadowMapSize;
  RenderSettings::drawDistance = p.drawDistance;
  RenderSettings::resolutionScale = p.resolutionScale;
  RenderSettings::grassDensity = p.grassDensity;
}

PictureQuality& PictureQuality::Current() { return Engine::Get().Service<PictureQuality>(); }

void PictureQuality::Init(const QualityLevels& levels) {
  levels_ = levels;
  ready_ = true;
}

std::optional<QualityLevel> PictureQuality::Choose(QualityChoice choice) {
  if (!ready_) return std::nullopt;
  level_ = ResolveQuality(choice, renderer_);
  // Works on a copy, so masking the shadows leaves the stored profile intact for a later Choose.
  // The mask can only turn shadows off.
  QualityProfile profile = levels_.Of(level_);
  profile.shadows = profile.shadows && shadowsAllowed_;
  ApplyQuality(profile);
  return level_;
}

std::optional<QualityChoice> ParseQualityChoice(std::string_view word) {
  if (word == "auto") return QualityChoice::Auto;
  if (word == "low") return QualityChoice::Low;
  if (word == "high") return QualityChoice::High;
  return std::nullopt;
}

// Stored numbers are the enumerators' own values, so reordering QualityChoice would change what
// saved settings mean.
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
