#pragma once
// The engine reaching up into the game.
#include "level/Rules.hpp"
#include <SDL.h>
