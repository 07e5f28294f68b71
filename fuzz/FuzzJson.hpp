#pragma once
// Bytes read as JSON the way the game reads a data file (a whole text, no exceptions). The
// parser is compiled once here for every target instead of once in each.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace wr::fuzz {

// False when the bytes are not JSON; `out` then holds a discarded value.
bool ReadJson(const std::uint8_t* data, std::size_t size, nlohmann::json& out);
bool ReadJson(const std::string& text, nlohmann::json& out);

}  // namespace wr::fuzz
