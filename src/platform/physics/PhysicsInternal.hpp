#pragma once
// The physics world's bookkeeping, shared by its source files. The physics library's classes
// are only named here; their definitions stay in the .cpp files.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Object.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btQuaternion;
class btRigidBody;
class btTransform;
class btVector3;

namespace wr {

class Scene;
class Transform;
struct BodyProxy;

// Collision groups: which kinds of object may meet. Pairs without a body on either side are
// never tested (scenery against scenery, static triggers included).
namespace PhysicsGroup {
inline constexpr int Dynamic = 1 << 0;        // solid colliders of non-kinematic bodies
inline constexpr int Kinematic = 1 << 1;      // solid colliders of kinematic bodies
inline constexpr int Static = 1 << 2;         // solid scenery, terrain included
inline constexpr int StaticTrigger = 1 << 3;  // trigger volumes without a body
inline constexpr int BodyTrigger = 1 << 4;    // trigger volumes that move with a body
// The terrain. A kinematic body goes where it is put and finds the ground by itself, so a
// kinematic solid and the terrain are never tested: the pair is the costliest in the world
// (a capsule against the height field's triangles) and nothing reads it.
inline constexpr int Ground = 1 << 5;
int MaskFor(int group);
}  // namespace PhysicsGroup

// What a library object's user index says its user pointer is.
enum class ProxyKind : int { Collider = 1, Body = 2 };

struct ColliderProxy {
  Collider* collider = nullptr;  // the component; valid while joined
  const Transform* transform = nullptr;  // its object's transform, read each step
  std::uint32_t id = 0;          // join order, never reused
  BodyProxy* body = nullptr;     // the body it moves with, or null for scenery
  bool trigger = false;          // joined as a trigger
  ColliderShape shape;           // the description the library shape was built from
  glm::vec3 scale{1.0f};         // the object's scale it was built for
  std::unique_ptr<btCollisionShape> btShape;    // null for kind None
  std::unique_ptr<btCollisionObject> object;    // scenery and triggers; null for a body's solids
  std::vector<float> heights;    // height samples the library reads (it keeps no copy)
  int childIndex = -1;           // a body's solid: its index in the body's compound
  glm::vec3 placedPos{0.0f};     // world (or body-local, for a body's solid) position last given
  glm::quat placedRot{1.0f, 0.0f, 0.0f, 0.0f};  // rotation likewise
  bool inLibrary = false;        // `object` is in the library world
  int watchIndex = -1;          // its entry in the scenery sync's watch list, or -1 (a body's solid)
  // Likewise for a body's solid, when its pose in the body was last worked out.
  std::uint64_t inBodyStamp = 0;
  bool inBodySynced = false;    // `inBodyStamp` holds a reading
  int seenRevision = -1;     // the library object's placement count when last looked at
  long long placedStep = -1; // the step in which that count was seen to change
  bool queued = false;       // on the world's list of written colliders
};

// One collider the scenery sync watches for moves: its transform's stamp, read without touching
// the collider or its proxy until the stamp moves. The stamp unchanged (with the same shape) means
// the collider has not moved, wherever it hangs, and nothing is recomputed.
struct SceneryWatch {
  const Transform* transform = nullptr;  // the collider's object's transform; null once it left
  ColliderProxy* proxy = nullptr;        // the collider; null once it left
  std::uint64_t stamp = 0;               // the stamp when last looked at
  bool synced = false;                   // `stamp` holds a reading
};

// Aligned so that the fields every step reads share one cache line.
struct alignas(64) BodyProxy {
  // Read by every step's sync, so they sit together at the front.
  Rigidbody* body = nullptr;             // the component; valid while joined
  const Transform* transform = nullptr;  // the body's object's transform
  std::unique_ptr<btRigidBody> rigid;    // the library body
  // The transform's stamp when its pose was last handed to the library: while it holds, the
  // library already has the pose and the step leaves the body alone.
  std::uint64_t syncedStamp = 0;
  long long movedStep = -1;      // the last step going into which the (kinematic) body moved
  float mass = 1.0f;             // as given to the library
  int constraints = 0;           // as given to the library
  bool kinematic = false;        // as built
  bool shapeDirty = true;        // solids changed: rebuild the compound before the next step
  bool stampSynced = false;      // `syncedStamp` holds a reading
  // Every solid sits on the body's own object and none is a height field: their poses in the
  // body hang on nothing but the object's scale.
  bool rigidSolids = false;
  bool movedThisStep = true;     // this step's sync changed the library pose or the compound
  bool asleep = false;           // the step put the (kinematic) body to sleep and it still is
  bool posed = false;            // `lastOrigin` and `lastBasis` hold a step's values
  bool direct = false;           // the one solid's shape is the body's shape (no compound)
  // A direct kinematic body whose shape sits off its object's origin: the library body is
  // placed at the shape, `shapeOffset` from the object along its rotation.
  bool shifted = false;
  // A kinematic body's library pose going into the last step it moved (or was found still).
  glm::vec3 lastOrigin{0.0f};    // position, metres
  glm::mat3 lastBasis{1.0f};     // rotation matrix
  glm::vec3 solidsScale{1.0f};   // the object's lossy scale (signed) the solids were last placed for
  glm::vec3 shapeOffset{0.0f};   // a shifted body's shape centre in its object, metres (scaled)

  std::uint32_t id = 0;          // join order
  std::unique_ptr<btCompoundShape> compound;  // the solids, as children
  std::vector<ColliderProxy*> solids;         // compound children, in child order
  int group = 0;                 // collision group as added
  glm::vec3 writtenPos{0.0f};    // the transform's position after our last write-back
  glm::quat writtenRot{1.0f, 0.0f, 0.0f, 0.0f};  // and rotation
  bool written = false;          // a write-back happened (else the transform is the truth)
  glm::vec3 stepVelocity{0.0f};  // velocity going into the current step (for reports)
};

// Where the body sync finds one body's parts, which stay put while it is joined: read in a row
// with no pointer chased first, so each part can be asked of memory well ahead.
struct BodySlot {
  BodyProxy* proxy = nullptr;            // the body's bookkeeping
  Rigidbody* body = nullptr;             // its component
  const Transform* transform = nullptr;  // its object's transform
  // The library body when the row was made; a rebuild marks the row stale, so it holds for every
  // body the sync has yet to reach.
  const btRigidBody* rigid = nullptr;
};

// How many steps a resting kinematic body stays among the broadphase's moving objects: longer
// than the pauses of animals that move every few steps.
inline constexpr long long kMoverPauseSteps = 8;

// An unordered pair of colliders, smaller id first.
struct PairKey {
  std::uint32_t a, b;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(k.a) << 32) | k.b);
  }
};

struct PairState {
  ColliderProxy* a = nullptr;  // id a
  ColliderProxy* b = nullptr;  // id b
  bool trigger = false;        // a trigger pair (else a solid contact)
  long long seenStep = 0;      // last step the pair touched
  bool heardA = false;         // a's side has been told of the enter (so it gets the exit)
  bool heardB = false;         // likewise b's side
};

// What the library saw of one collider pair in a step (the deepest of its points).
struct ContactTouch {
  PairKey key{0, 0};                // the pair
  int order = 0;                    // where the library listed it, for a repeatable sort
  ColliderProxy* first = nullptr;   // the library's body 0 side
  ColliderProxy* second = nullptr;  // body 1 side
  float depth = 1e30f;              // smallest distance among the points, metres (negative = inside)
  glm::vec3 point{0.0f};            // at that point, world metres
  glm::vec3 normalOnSecond{0.0f};   // from the second side toward the first
};

// A report waiting to be delivered after the step.
struct PendingReport {
  enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter } kind;
  Ref<Collider> self;   // receives (with its body's object)
  Ref<Collider> other;  // the one it met
  PairKey key;          // to check that an enter still stands when its turn comes
  glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;  // the service we implement

  // Library world; members in construction order.
  std::unique_ptr<btCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in join order
  std::vector<std::unique_ptr<BodyProxy>> bodies;         // in join order
  std::vector<BodySlot> bodySlots;  // `bodies` as the sync reads them; rebuilt after joins and leaves
  bool bodySlotsStale = true;       // `bodySlots` no longer matches `bodies`
  std::unordered_map<PairKey, PairState, PairKeyHash> pairs;  // touching pairs
  std::vector<PendingReport> reports;                      // this step's, in order
  std::vector<PendingReport> delivering;                   // last step's, being handed out
  std::vector<ContactTouch> touches;                       // scratch of CollectReports
  std::vector<PairKey> endedPairs;                         // scratch of CollectReports
  // Colliders whose values were written since the last step, each once (`queued`).
  std::vector<ColliderProxy*> written;
  // Scenery and triggers, whose library objects the scenery sync re-poses when their object
  // moves; a body's solids are placed by the body sync instead. In join order: a joining
  // collider is added at the end, a leaving one leaves a gap, closed once gaps are many.
  std::vector<SceneryWatch> watched;
  std::size_t watchGaps = 0;              // entries in `watched` left by colliders gone
  std::vector<ColliderProxy*> followers;  // colliders whose shape reads other components
  // The bodies whose velocity the library may change in this step, in join order: the dynamic
  // ones and the kinematic ones left awake. Filled by the body sync, emptied by the write-back.
  std::vector<BodyProxy*> awake;
  // The kinematic bodies left awake for this step, the only ones whose velocity the library
  // works out from their two poses; filled by the body sync, emptied after the step.
  std::vector<btRigidBody*> kinematicMovers;
  std::uint32_t nextId = 1;  // id of the next collider or body to join
  long long steps = 0;       // steps taken
  double librarySeconds = 0; // wall time inside stepSimulation, summed

  // Structure (PhysicsWorldBuild.cpp).
  ColliderProxy* Attach(Collider& c);
  // Takes `p` out; its trigger pairs end with exit reports unless `report` is false (a
  // component being freed outside the engine's destruction path must not be handed out).
  void Detach(ColliderProxy& p, bool report = true);
  void BuildColliderObject(ColliderProxy& p);
  void RemoveColliderObject(ColliderProxy& p);
  BodyProxy* FindBody(const Rigidbody* rb) const;
  void RebuildBody(BodyProxy& b);
  void AddBodyToLibrary(BodyProxy& b);
  void RemoveBodyFromLibrary(BodyProxy& b);
  void Reattach(const GameObject& subtreeRoot);
  // Drops `p` from every list and frees it.
  void Forget(ColliderProxy& p);

  // The step (PhysicsWorld.cpp).
  void SyncScenery();
  // Closes the gaps in `watched`, keeping its order.
  void CloseWatchGaps();
  // Rebuilds what written colliders changed; those to join afresh go to `rejoin`.
  void TakeWrites(std::vector<Ref<Collider>>& rejoin);
  void SyncBodiesIn(float dt, const glm::vec3& gravity);
  // Hands the library a kinematic body's pose when its transform moved, and decides whether it
  // sleeps through the step.
  void SyncKinematic(BodyProxy& b);
  // Hands the library a dynamic body's pose when game code moved it, and its pushes.
  void SyncDynamic(BodyProxy& b, float dt, const glm::vec3& gravity);
  // Re-poses the solids of `b` whose pose in the body changed (a rebuild when `b` needs one).
  // Returns whether a solid moved on the body (its compound changed, not its pose).
  bool PlaceSolids(BodyProxy& b);
  void WriteBodiesBack();
  // A kinematic body the sync found still (`pose` unchanged, no solid moved) sleeps through the
  // step; one that moved is woken among the library's movers (PhysicsSleep.cpp).
  void RestOrWake(BodyProxy& b, bool still);
  // Whether kinematic body `b`, about to take `pose`, stands as it stood going into its last
  // step (PhysicsSleep.cpp).
  static bool SamePose(const BodyProxy& b, const btTransform& pose);

  // Reports (PhysicsReports.cpp).
  void GatherTouches();  // fills `touches` from the library's manifolds
  void CollectReports();
  // Ends every pair of `p` now and returns their exit reports, to be handed out once the world
  // is tidy again (a handler may change the world).
  std::vector<PendingReport> TakePairsOf(const ColliderProxy& p);
  void Deliver(std::vector<PendingReport>& list);
  // Ends the pairs that touch the scene being unloaded; exits only for sides in `kept`.
  std::vector<PendingReport> TakePairsLeavingScene(const Scene* kept);
};

// Conversions between our maths and the library's (defined in PhysicsWorldBuild.cpp).
btVector3 ToBt(const glm::vec3& v);
glm::vec3 ToGlm(const btVector3& v);
btQuaternion ToBt(const glm::quat& q);
glm::quat ToGlm(const btQuaternion& q);
btTransform MakeTransform(const glm::vec3& p, const glm::quat& q);
// Where the library holds body `b` whose object stands at `pos`, turned by `rot`.
btTransform LibraryPose(const BodyProxy& b, const glm::vec3& pos, const glm::quat& rot);

// The collision dispatcher of a world whose step count is `*steps` (PhysicsSleep.cpp).
std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config, const long long* steps);
// The dynamics world, which works out kinematic velocities only for the bodies in `*movers`
// (every awake kinematic body) instead of looking at every object it holds (PhysicsSleep.cpp).
std::unique_ptr<btDiscreteDynamicsWorld> MakeWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                                   btConstraintSolver* solver, btCollisionConfiguration* config,
                                                   const std::vector<btRigidBody*>* movers);

// Gives the library body the mass, inertia and freezing of `b` (mass, constraints as cached).
void ApplyMass(BodyProxy& b);

// The collider behind a library object and one of its compound children (child < 0: none).
ColliderProxy* ColliderOf(const btCollisionObject* object, int child);
// Whether `p`'s object passes a layer mask and trigger choice.
bool PassesQuery(const ColliderProxy& p, int layerMask, QueryTriggers triggers);

// The world pose of a collider's shape centre (position includes the centre offset scaled).
void ShapePose(const Collider& c, const ColliderShape& shape, glm::vec3& pos, glm::quat& rot);
// The pose of a body's solid relative to the body's position and rotation (scale not removed);
// `solidScale` is the solid's transform's lossy scale, which the caller has read already.
void LocalPoseInBody(const ColliderProxy& solid, const Transform& body, const glm::vec3& solidScale, glm::vec3& pos,
                     glm::quat& rot);

}  // namespace wr
