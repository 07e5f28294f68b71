#include "frontend/MainMenu.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void MainMenu::Describe() { Reflection::Class<MainMenu>("MainMenu").Static("levelNumber", &MainMenu::levelNumber); }

}  // namespace wr
