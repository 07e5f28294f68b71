#pragma once
// The in-memory store: for tests and headless runs. Nothing outlives the object.

#include <cstddef>
#include <functional>
#include <map>

#include "platform/Prefs.hpp"

namespace wr {

class MemoryPrefs final : public Prefs {
 public:
  std::vector<std::string> Keys() const override;
  std::optional<PrefValue> Find(std::string_view key) const override;
  void Put(std::string_view key, PrefValue value) override;
  void Save() override { ++saveCount_; }

  // How many times Save() ran: lets tests check that a writer flushes.
  std::size_t SaveCount() const { return saveCount_; }
  // Number of writes since construction (every Set*, including rewrites of a key).
  std::size_t WriteCount() const { return writeCount_; }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::size_t saveCount_ = 0;
  std::size_t writeCount_ = 0;
};

}  // namespace wr
