#pragma once
// A row of three stars that pop in one by one, each with its own sound: a second after the row
// first appears, star 1, then 2, then 3 show, 0.5 s apart, each sounding 0.3 s after it shows.

#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class AudioSource;

class StarsAnim : public Behaviour {
 public:
  // One source per star, each on that star's object and holding its sound; the first three
  // are used.
  std::vector<Ref<AudioSource>> Stars;

  void Start() override;
  Routine StarsCo();

  static void Describe();
};

}  // namespace wr
