#pragma once
// The objective, tutorial and typed-text classes described for introspection.

namespace wr {

void RegisterLevelTypes();

}  // namespace wr
