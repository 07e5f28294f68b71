// The star row and the loading picture.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/AudioFixture.hpp"
#include "frontend/ChangeLoading.hpp"
#include "frontend/StarsAnim.hpp"
#include "platform/Random.hpp"
#include "platform/ui/Image.hpp"

namespace wr::test {
namespace {

class StarRow : public AudioFixture {};

TEST_F(StarRow, StarsPopInOneByOneEachWithItsSound) {
  StarsAnim* row = nullptr;
  {
    BuildScope scope;
    GameObject* root = GameObject::Create("Row");
    row = root->AddComponent<StarsAnim>();
    for (const char* name : {"star1", "star2", "star3", "star4"}) {
      GameObject* star = GameObject::Create(name, root);
      auto* sound = star->AddComponent<AudioSource>();
      sound->clip = ToneClip(name, 10.0);  // long enough to still sound at the end
      row->Stars.push_back(sound);
    }
  }
  // What shows and what has sounded at each moment: stars 1 to 3 at 1.0, 1.5 and 2.0 s, each
  // sounding 0.3 s later; a fourth star is never used.
  auto state = [&] {
    std::string s;
    for (const char* name : {"star1", "star2", "star3", "star4"}) {
      const GameObject* star = row->gameObject().FindChild(name);
      s += star->activeSelf() ? (null->VoicesOf(name).empty() ? 'o' : 'S') : '-';
    }
    return s;
  };
  const struct {
    double at;
    const char* expected;
  } timeline[] = {{0.05, "----"}, {0.95, "----"}, {1.05, "o---"}, {1.35, "S---"}, {1.55, "So--"},
                  {1.85, "SS--"}, {2.05, "SSo-"}, {2.35, "SSS-"}, {4.0, "SSS-"}};
  double now = 0;
  for (const auto& t : timeline) {
    Seconds(t.at - now);
    now = t.at;
    EXPECT_EQ(state(), t.expected) << "at " << t.at << " s";
  }
}

TEST(LoadingPicture, EachShowingPicksOneOfTheFirstTwoPictures) {
  Engine engine;
  Random::Seed(5);
  GameObject* o = nullptr;
  Image* image = nullptr;
  {
    BuildScope scope;
    o = GameObject::Create("LoadingPicture");
    image = o->AddComponent<Image>();
    o->AddComponent<ChangeLoading>()->LoadingImgs = {"dawn", "night", "never"};
  }
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    seen.insert(image->picture);
    o->SetActive(false);
    o->SetActive(true);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"dawn", "night"}));
}

}  // namespace
}  // namespace wr::test
