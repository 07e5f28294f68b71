#pragma once
// The event a destructible health raises on damage and on death. The scene attaches the
// responses (an animal's death, a health bar, a level objective); each gets the health that
// raised it.

#include "platform/Event.hpp"

namespace wr {

class Tarv_Health;

class HealthEvents : public Event<Tarv_Health&> {};

}  // namespace wr
