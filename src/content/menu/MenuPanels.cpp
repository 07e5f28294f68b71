// The three builders live beside their panels: SelectionPanel.cpp, DailyPanel.cpp and
// SpinPanel.cpp; their shared pieces in PanelKit.cpp and EconomyPictures.cpp.
#include "content/menu/MenuPanels.hpp"
