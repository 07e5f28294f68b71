#pragma once
// A loading picture that changes each time it appears: the first or the second of its pictures,
// with equal chance.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"

namespace wr {

class ChangeLoading : public Behaviour {
 public:
  // Picture names; only the first two are ever chosen.
  std::vector<std::string> LoadingImgs;

  void OnEnable() override;

  static void Describe();
};

}  // namespace wr
