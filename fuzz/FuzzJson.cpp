/*
 * Parses with exceptions off, so a syntax error yields a discarded value, reported as false; the
 * byte overload copies its input into a string first.
 */
#include "FuzzJson.hpp"

namespace wr::fuzz {

bool ReadJson(const std::string& text, nlohmann::json& out) {
  out = nlohmann::json::parse(text, nullptr, false);
  return !out.is_discarded();
}

bool ReadJson(const std::uint8_t* data, std::size_t size, nlohmann::json& out) {
  return ReadJson(std::string(reinterpret_cast<const char*>(data), size), out);
}

}  // namespace wr::fuzz
