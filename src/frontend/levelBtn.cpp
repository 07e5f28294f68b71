#include "frontend/levelBtn.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void levelBtn::TurnOnStar() {
  if (Stars) Stars->SetActive(true);
}

void levelBtn::TurnOfStar() {
  if (Stars) Stars->SetActive(false);
}

void levelBtn::Describe() {
  Reflection::Class<levelBtn>("levelBtn")
      .Field("Stars", &levelBtn::Stars)
      .Field("Highlight", &levelBtn::Highlight)
      .Field("hasContent", &levelBtn::hasContent)
      .Op("TurnOnStar", &levelBtn::TurnOnStar)
      .Op("TurnOfStar", &levelBtn::TurnOfStar);
}

}  // namespace wr
