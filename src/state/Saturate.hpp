#pragma once
// Arithmetic on stored 32-bit numbers: a sum past the range stays at its edge instead of
// wrapping (a wrapped balance or counter would turn a reward into a loss).

#include <algorithm>
#include <cstdint>

namespace wr::keys {

constexpr int Saturate(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

constexpr int SaturatingAdd(int a, int b) { return Saturate(static_cast<long long>(a) + b); }

}  // namespace wr::keys
