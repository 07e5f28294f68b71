#pragma once
// Declares the wildlife behaviours to the reflection registry (console, scene data).

namespace wr {

void RegisterWildlifeTypes();

}  // namespace wr
