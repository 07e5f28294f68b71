#pragma once
// The creature spawner on the main camera: when the camera's parent is first placed and
// switched on, it creates the chosen creature at its own place, records it as the player's
// creature, raises the enemy-target event and prepares the ground-following settings. It is
// also the play camera that follows the creature.

#include <functional>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/input/LookInput.hpp"

namespace wr {

class AudioSource;
class Collider;
class Rigidbody;
class Terrain;

class manager : public Behaviour {
 public:
  // A creature template: builds a fresh creature at a position and rotation.
  using CreatureTemplate = std::function<GameObject*(const glm::vec3& position, const glm::quat& rotation)>;

  bool UseManager = true;      // the spawner's controls are on
  bool ShowFPS = true;         // with UseManager: count frames per second into fps
  bool InvertYAxis = false;    // inverts the vertical look input
  ClipRef Wind;                // the free-flight camera's wind, louder and higher the faster the rig
  float sensivity = 2.5f;      // degrees of look per unit of look axis (the stored look setting at start)
  std::vector<CreatureTemplate> CollectionList;  // one per selectable creature, in selection order
  bool UseRaycast = false;     // ground following by ray tests on the walkable layer
  int walkableLayer = 8;       // a layer index, turned into its bit mask at spawn
  int treeLayer = 9;           // likewise
  // The free-flight camera's test projectile, thrown with E (removed a second later).
  std::function<GameObject*(const glm::vec3& position, const glm::quat& rotation)> MyWeapon;
  std::vector<Ref<GameObject>> creaturesList;  // after spawning: exactly the spawned creature
  int selected = 0;            // index into creaturesList of the controlled creature
  int CameraMode = 1;          // 0 free flight, 1 follow (the play camera), 2 look at
  Ref<Terrain> terrain;        // the scene's active terrain, if any
  Ref<GameObject> spawnedcreature;  // the player's creature
  float vx = 0, vy = 0;        // camera yaw and pitch, degrees
  float vz = 25;               // follow distance behind the aim point at rest, metres (the creature's framing)
  float aimHeight = -1;        // aim point above the creature's root, metres; below 0: 1.5 x its withers height
  float followDistance = 25;   // the distance now, after the player's zoom, metres
  float minDistance = 3;       // zoom limits, metres
  float maxDistance = 40;
  float shake = 0;             // camera shake left, 0..1 (decays in about a third of a second)
  float timer = 0, frame = 0, fps = 0;  // frame counter state
  Ref<Rigidbody> body;         // the spawner root's physics body
  Ref<Collider> playerCollider;  // the spawner root's contact volume
  Ref<AudioSource> source;     // the spawner root's sound source
  static inline Ref<manager> Instance;  // the active spawner

  void SpawnDino();
  // A small jolt of the view (the player took damage): `strength` 0..1 of the largest shake.
  void Shake(float strength = 1.0f);
  // How far behind `aim`, along `back` (unit), the camera may stand without terrain or large
  // scenery between it and the creature: `wanted`, or less when something is in the way.
  float ClearDistance(const glm::vec3& aim, const glm::vec3& back, float wanted) const;

  static void Describe();
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void TakeRootParts();
  void SetUpGround();
  GameObject* SelectedCreature();  // the controlled creature when it is there and active
  void DesktopKeys();
  void KeepAboveGround(GameObject& root);
  glm::vec3 AimPoint(const GameObject& creature) const;
  void TurnToward(const glm::quat& wanted);
  void VerticalLook(float lookY);
  void PointerLockKey();
  void Zoom();
  void TakeFraming();
  void KeepInView(GameObject& root, const glm::vec3& aim);
  void ApplyShake();
  void LookAtCreature(GameObject& root, const GameObject& creature);
  void Follow(GameObject& root, const GameObject& creature);
  void FreeFlight();
  void ExempleFire();  // E: the test projectile ahead of the camera
  void WindSound();    // the wind follows the rig's speed

  LookInput look_;  // the look gathered per frame, spent by the camera's fixed step
  glm::vec3 shakeOffset_{0.0f};  // the view's displacement by the shake now, metres (camera-local)
};

}  // namespace wr
