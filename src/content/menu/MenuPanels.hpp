#pragma once
// The main menu's economy panels. Each builder makes its panel under the menu canvas with its
// manager attached and returns the panel's root object: the selection panel hidden, the daily
// reward shown (the menu hides it when nothing can be claimed), the spin root active with the
// panel inside it hidden (OpenSpinPanel / CloseSpinPanel switch it).

namespace wr {

class GameObject;

// Creature selection: the turning models on their lit stand (a scene root of its own, shown
// with the panel), name, statistic bars, badges, price, buy, advert unlock, select, previous
// and next. `PlayerSelManager` sits on the returned object.
GameObject* BuildCreatureSelectionPanel(GameObject* canvas);
// The seven-card daily reward with its reward chest; `DailyRewardManager` sits on the root.
GameObject* BuildDailyRewardPanel(GameObject* canvas);
// The spin wheel with its pointer, spin buttons, timer texts and prize panel; `SpinManager`
// sits on the root, which stays active so the free-spin timer runs while the panel is closed.
GameObject* BuildSpinPanel(GameObject* canvas);

}  // namespace wr
