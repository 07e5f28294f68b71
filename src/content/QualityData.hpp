#pragma once
// The picture quality levels, from data/quality.json: one section per level ("low", "high"), each
// giving every value the engine's quality profile holds. Nothing is left to a default and a
// name the game does not know is refused, so a misspelt field cannot quietly keep its old value.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/RenderQuality.hpp"

namespace wr {

struct QualityLoad {
  QualityLevels levels;  // valid when `error` is empty
  std::string error;     // the refused file's first fault: "quality.json: low.grassDensity: expected ..."
};

QualityLoad ParseQuality(const nlohmann::json& doc);
// Reads and checks data/quality.json.
QualityLoad LoadQuality();
// The levels the game runs with, read once and kept; a missing or refused file stops the game
// naming the fault, as every other data file does.
const QualityLevels& GameQuality();

}  // namespace wr
