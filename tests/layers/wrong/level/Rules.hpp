#pragma once
// A game folder reaching up into the builders, and a library leaking through a platform header.
#include "content/Builder.hpp"
#include "platform/Window.hpp"
