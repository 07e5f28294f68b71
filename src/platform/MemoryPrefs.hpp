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
  void BeginGroup() override { ++groupDepth_; }
  void EndGroup() override;

  // What a crash at this moment would leave behind: every write outside a group, and the
  // writes of each group once it has ended. Lets tests check that related writes land together.
  std::optional<PrefValue> FindCommitted(std::string_view key) const;
  int CommittedInt(std::string_view key, int def = 0) const;

  // How many times Save() ran: lets tests check that a writer flushes.
  std::size_t SaveCount() const { return saveCount_; }
  // Number of writes since construction (every Set*, including rewrites of a key).
  std::size_t WriteCount() const { return writeCount_; }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::string, PrefValue, std::less<>> committed_;
  std::vector<std::pair<std::string, PrefValue>> grouped_;  // writes of the open group
  int groupDepth_ = 0;
  std::size_t saveCount_ = 0;
  std::size_t writeCount_ = 0;
};

}  // namespace wr
