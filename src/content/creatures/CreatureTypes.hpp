#pragma once
// Describes the player creature's classes and its small scene behaviours to Reflection.

namespace wr {

void RegisterCreatureTypes();

}  // namespace wr
