// World values a transform keeps between reads must follow every change above them: a parent
// that moves, a new parent, a parent that is gone.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "support/EngineFixture.hpp"

namespace wr::test {
namespace {

// The world matrix worked out from the local values alone, walking the chain afresh.
glm::mat4 Walked(const Transform& t) {
  // The product applies right to left: scale first, then rotation, then translation, so a local
  // position is not affected by the object's own scale or turn.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  // The recursion ends at a root, whose local matrix is its world matrix. No stored world value is
  // read, so a stale cache cannot leak into the expected result.
  return t.parent() ? Walked(*t.parent()) * local : local;
}

// Rotations and scales compose level by level (a scaled parent does not shear the rotation).
glm::quat WalkedRotation(const Transform& t) {
  // Scales are left out here. Under the ParentScales case, (1, 3, 0.5) shears the child's matrix
  // because the child is turned about X, so its third column no longer points along the rotated
  // forward axis.
  return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// Scales multiply component by component without regard to rotation: a parent scale of (2, 1, 1)
// over an unscaled child gives (2, 1, 1), even though the child is turned.
glm::vec3 WalkedScale(const Transform& t) { return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale(); }

// The tolerance is absolute, and EXPECT lets the remaining components and later checks run after a
// mismatch.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A grandparent, a parent and the child under test, all placed off the origin and turned, plus
// a second root to move the child to.
struct Tree {
  // These are plain pointers that do not own the objects. Two cases destroy one of them, so after
  // the change the test goes through the child alone.
  GameObject* grand = nullptr;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* other = nullptr;
};

// The label becomes the end of the test's name, so it must be unique in the table and made of
// letters and digits.
struct CacheCase {
  const char* label;
  std::function<void(Engine&, Tree&)> change;
};

// The engine passed to a case comes from EngineTest; the parameter interface adds GetParam() to
// that fixture.
class CachedWorldPose : public EngineTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CachedWorldPose, FollowsTheChange) {
  Tree tree;
  tree.grand = GameObject::Create("Grand");
  tree.grand->transform().SetLocalPosition({10, 0, -4});
  tree.grand->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  tree.parent = GameObject::Create("Parent", tree.grand);
  tree.parent->transform().SetLocalPosition({0, 2, 3});
  tree.parent->transform().SetLocalScale({2, 1, 1});
  tree.child = GameObject::Create("Child", tree.parent);
  tree.child->transform().SetLocalPosition({1, 0, 1});
  tree.child->transform().SetLocalRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0)));
  tree.other = GameObject::Create("Other");
  tree.other->transform().SetLocalPosition({-5, 1, 7});
  tree.other->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));

  // This reference is used again after the change, so a case must leave the child alive.
  const Transform& t = tree.child->transform();
  const glm::vec3 before = t.position();  // fills every cache on the way up
  const std::uint64_t stamp = t.worldStamp();
  EXPECT_EQ(t.worldStamp(), stamp) << "an unchanged transform keeps its stamp";

  GetParam().change(engine, tree);

  // Walked after the change, from whatever local values the case left behind. This lets one set of
  // checks serve moves, reparenting and destruction alike.
  const glm::mat4 walked = Walked(t);
  ExpectNear(t.position(), glm::vec3(walked[3]));
  ExpectNear(t.TransformPoint({0, 0, 1}), glm::vec3(walked * glm::vec4(0, 0, 1, 1)));
  ExpectNear(t.forward(), WalkedRotation(t) * glm::vec3(0, 0, 1));
  ExpectNear(t.lossyScale(), WalkedScale(t));
  // The round trip needs a scale with no zero component, which the tree and its cases respect.
  ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
  const glm::mat4 m = t.localToWorld();
  for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(m[col]), glm::vec3(walked[col]));
  // The stamp has to differ from the old one; how far or in which direction it moves is not
  // checked.
  EXPECT_NE(t.worldStamp(), stamp);
  // Guards the table itself: if a new case left the child in place, a stale cached position would
  // still pass the comparison above.
  EXPECT_GT(glm::length(t.position() - before), 0.1f) << "the case moves the child in the world";
}

// The last argument names the tests by label, as in
// Table/CachedWorldPose.FollowsTheChange/ParentMoves.
INSTANTIATE_TEST_SUITE_P(
    Table, CachedWorldPose,
    ::testing::Values(
        CacheCase{"ParentMoves", [](Engine&, Tree& x) { x.parent->transform().SetLocalPosition({0, 5, 3}); }},
        CacheCase{"GrandparentTurns",
                  [](Engine&, Tree& x) { x.grand->transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
        CacheCase{"ParentScales", [](Engine&, Tree& x) { x.parent->transform().SetLocalScale({1, 3, 0.5f}); }},
        CacheCase{"GrandparentMovesTwiceBetweenReads",
                  [](Engine&, Tree& x) {
                    // Nothing is read between the three writes, so the last one lands on a chain
                    // already changed. The result must use the grandparent at (3, 0, 0), not at
                    // the origin.
                    x.grand->transform().SetLocalPosition({0, 0, 0});
                    x.parent->transform().SetLocalPosition({0, 4, 3});
                    x.grand->transform().SetLocalPosition({3, 0, 0});
                  }},
        CacheCase{"ReparentedKeepingItsLocalValues",
                  [](Engine&, Tree& x) { x.child->SetParent(x.other, false); }},
        CacheCase{"ReparentedThenTheNewParentMoves",
                  [](Engine&, Tree& x) {
                    // The local values SetParent leaves do not matter to the check. What counts is
                    // that the move on the next line reaches the child through its new parent.
                    x.child->SetParent(x.other);
                    x.other->transform().SetLocalPosition({4, 4, 4});
                  }},
        CacheCase{"GrandparentMovesThenTheParentIsReadFirst",
                  [](Engine&, Tree& x) {
                    // Reading the parent first brings its own values up to date. The child must
                    // still notice that it is behind, although its parent no longer is.
                    x.grand->transform().SetLocalPosition({-6, 1, 2});
                    (void)x.parent->transform().position();
                  }},
        CacheCase{"GrandparentMovesThenAnotherBranchIsReadFirst",
                  [](Engine&, Tree& x) {
                    // The new sibling of the parent is read first, which refreshes the grandparent
                    // through a different branch. That must not hide the move from the child's
                    // branch.
                    x.grand->transform().SetLocalPosition({-6, 1, 2});
                    (void)GameObject::Create("Aunt", x.grand)->transform().position();
                  }},
        CacheCase{"ReparentedUnderAParentThatMovedUnread",
                  [](Engine&, Tree& x) {
                    // The move happens before the child is attached and is not read, so the child
                    // joins a parent whose change is still pending.
                    x.other->transform().SetLocalPosition({8, -2, 1});
                    x.child->SetParent(x.other, false);
                  }},
        CacheCase{"MadeARootThenItsOldParentDestroyed",
                  [](Engine& e, Tree& x) {
                    // Detaching comes first so the child is outside the subtree being destroyed.
                    // As a root, its world position becomes its local (1, 0, 1).
                    x.child->SetParent(nullptr, false);
                    e.DestroyImmediate(x.parent);
                  }},
        CacheCase{"MovedOutThenTheOldGrandparentDestroyedAndTheNewParentMoved",
                  [](Engine& e, Tree& x) {
                    // The child leaves the grandparent's subtree before that is destroyed, then
                    // must follow its new parent alone.
                    x.child->SetParent(x.other);
                    e.DestroyImmediate(x.grand);
                    x.other->transform().SetLocalPosition({0, 0, 0});
                  }}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Stamps are compared for equality, so a caller can skip work while a stamp stays the same. Both
// are taken after the setup writes, which would otherwise count as changes.
TEST_F(EngineTest, AStampMovesOnlyWhenTheWorldPoseMayHaveChanged) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  GameObject* sibling = GameObject::Create("Sibling", parent);
  child->transform().SetLocalPosition({1, 2, 3});
  const std::uint64_t childStamp = child->transform().worldStamp();
  const std::uint64_t siblingStamp = sibling->transform().worldStamp();

  child->transform().SetLocalPosition({1, 2, 3});  // the same value: nothing changed
  // Writing an ancestor's current scale again must not disturb its children either.
  parent->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(child->transform().worldStamp(), childStamp);

  sibling->transform().SetLocalPosition({0, 1, 0});  // a sibling's move is not ours
  EXPECT_EQ(child->transform().worldStamp(), childStamp);
  // Shows that the write did register on the sibling, so the child's unchanged stamp is not just a
  // stamp that never moves.
  EXPECT_NE(sibling->transform().worldStamp(), siblingStamp);
}

}  // namespace
}  // namespace wr::test
