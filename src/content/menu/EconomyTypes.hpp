#pragma once
// Creature selection, daily reward, spin wheel and chest classes described for introspection.

namespace wr {

void RegisterEconomyTypes();

}  // namespace wr
