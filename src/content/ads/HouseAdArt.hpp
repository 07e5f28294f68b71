#pragma once
// What the house adverts show: the game promoting itself with its own coins and lion, painted
// here so no picture files are needed.

#include "platform/ads/HouseAdProvider.hpp"

namespace wr {

// Registers the pictures "house_ad_coin" and "house_ad_lion" and returns the adverts' look.
HouseAdLook MakeHouseAdLook();

}  // namespace wr
