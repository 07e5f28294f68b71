#pragma once
// Result of a navigation call that can fail: ok, or a message saying what was wrong.
// The navigation service never throws; callers log the message and carry on.

#include <string>
#include <utility>

namespace wr {

struct NavStatus {
  bool ok = true;
  std::string message;  // empty when ok

  static NavStatus Ok() { return {}; }
  static NavStatus Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace wr
