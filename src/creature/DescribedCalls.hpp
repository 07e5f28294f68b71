#pragma once
// Calls into other roles by the names their classes describe to Reflection. The creature's
// triggers drive the level objectives and the tutorial through a table of tag -> operation
// names; a level without the operation simply does not react (and the log says so once).

#include <string_view>

namespace wr {

class Component;

// Runs the described operation `op` of `target`. False when there is no target or its class
// does not describe `op`.
bool CallDescribed(Component* target, std::string_view op);
// The described field `field` of `target` read as a truth value: a bool as it is, a reference
// as "set". `fallback` when there is no target or no such field.
bool DescribedFlag(const Component* target, std::string_view field, bool fallback = false);

}  // namespace wr
