/*
 * Switches a level button's star mark on or off, and does nothing when no mark is assigned.
 */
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
  WR_CLASS(levelBtn)
      .WR_FIELD(Stars)
      .WR_FIELD(Highlight)
      .WR_FIELD(hasContent)
      .WR_OP(TurnOnStar)
      .WR_OP(TurnOfStar);
}

}  // namespace wr
