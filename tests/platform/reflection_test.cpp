// Describing a class with each member named once: the names, types, reads, writes and calls are
// those the two-name form gives, and the two forms mix in one description.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Reflection.hpp"

namespace wr {
namespace {

class OnceProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 1.5f;
  std::vector<int> steps{1, 2};
  Ref<GameObject> buddy;
  int renamedInCode = 7;  // shown under its older console name
  static int Shared;

  void Bump() { ++count; }
  void Bump(int by) { count += by; }  // an overload the console cannot call
  void Reset() { count = 0; }

  static void Describe() {
    WR_CLASS(OnceProbe)
        .WR_FIELD(count)
        .WR_FIELD(speed)
        .WR_FIELD(steps)
        .WR_FIELD(buddy)
        .Field("legacyName", &OnceProbe::renamedInCode)
        .WR_OP(Bump)
        .Op("Clear", &OnceProbe::Reset)
        .WR_STATIC(Shared);
  }
};
int OnceProbe::Shared = 3;

TEST(ReflectionNamedOnce, ReadsWritesAndCallsLikeTheTwoNameForm) {
  OnceProbe::Describe();
  const ClassInfo* info = Reflection::Find("OnceProbe");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->type(), std::type_index(typeid(OnceProbe)));

  std::vector<std::string> names, types;
  for (const FieldInfo& f : info->fields()) {
    names.push_back(f.name);
    types.push_back(f.type);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"count", "speed", "steps", "buddy", "legacyName"}));
  EXPECT_EQ(types, (std::vector<std::string>{"int", "float", "array", "ref", "int"}));

  OnceProbe probe;
  EXPECT_EQ(info->FindField("speed")->get(&probe), Value(1.5));
  EXPECT_EQ(info->FindField("count")->set(&probe, Value(4), {}), "");
  EXPECT_EQ(probe.count, 4);
  EXPECT_EQ(info->FindField("legacyName")->get(&probe), Value(7));
  EXPECT_EQ(info->FindField("renamedInCode"), nullptr);
  EXPECT_EQ(info->FindField("count")->set(&probe, Value("four"), {}), "expected a whole number");

  // The overload set resolves to the call without arguments.
  info->FindOperation("Bump")->call(&probe);
  EXPECT_EQ(probe.count, 5);
  info->FindOperation("Clear")->call(&probe);
  EXPECT_EQ(probe.count, 0);
  EXPECT_EQ(info->FindOperation("Reset"), nullptr);

  const StaticInfo* shared = info->FindStatic("Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->get(), Value(3));
  EXPECT_EQ(shared->set(Value(9), {}), "");
  EXPECT_EQ(OnceProbe::Shared, 9);
}

}  // namespace
}  // namespace wr
