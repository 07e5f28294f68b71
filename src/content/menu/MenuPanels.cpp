#include "content/menu/MenuPanels.hpp"

#include "content/ui/UiKit.hpp"
#include "platform/ui/Image.hpp"

namespace wr {

namespace {

GameObject* EmptyPanel(GameObject* canvas, const char* name) {
  return ui::Hidden(&ui::FullPanel(canvas, name, ui::kPanel)->gameObject());
}

}  // namespace

GameObject* BuildCreatureSelectionPanel(GameObject* canvas) { return EmptyPanel(canvas, "PlayerSelectionPanel"); }
GameObject* BuildDailyRewardPanel(GameObject* canvas) { return EmptyPanel(canvas, "DailyRewardPanel"); }
GameObject* BuildSpinPanel(GameObject* canvas) { return EmptyPanel(canvas, "SpinPanel"); }

}  // namespace wr
