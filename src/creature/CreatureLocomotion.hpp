#pragma once
// Moves the player's creature from the sticks, relative to the camera's view: it walks, trots
// and runs (running only while the controller pays stamina for it), turns smoothly toward the
// stick, follows the ground and, for winged kinds, takes off, flies and lands on the fly button.
//
// Each frame it reads the input into an intent (speed, heading, climb) and poses the body;
// each physics step it turns that intent into the body's velocity. Its contract with the
// creature's controller and the spawner:
//   - the per-frame part runs only while neither ClawAttacked nor FireAttacked is set (nor the
//     creature dead): the creature holds still through its actions;
//   - the force that holds it to the ground acts only while it stands on the ground and the
//     controller's IsFlying is clear;
//   - it listens to the sticks only for the spawner's selected creature, while the spawner's
//     UseManager is set and its CameraMode is not 0;
//   - it reports its withers height and whether it is levitating, for the follow camera.
// Animator parameters written: "Move" (int, 0 standing), "Turn" (float, -1..1), "vertical"
// (float, the gait: 0 walk, 0.36 trot, 1 run), "Pitch" (float, nose-down degrees / 90) and,
// for winged kinds, "Fly" (bool).

#include <glm/glm.hpp>

#include "creature/LocomotionSettings.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Animator;
class BlendTreeController;
class CapsuleCollider;
class Rigidbody;

class CreatureLocomotion : public Behaviour {
 public:
  enum class FlightPhase { Grounded, TakingOff, Flying, Landing };

  LocomotionSettings settings;   // this kind's values (data/creatures.json)
  float withersHeight = 1.0f;    // metres from the ground to the shoulders
  Ref<GameObject> posture;       // the child that carries the mesh: leans with slopes and banks in flight
  bool autonomous = false;       // roams by itself on a wide slow circle, deaf to the sticks (the I key)

  // What the last physics step found (written here; read by the camera, the console, tests).
  bool onGround = false;         // standing on the ground
  float groundClearance = 0.0f;  // metres from the body's origin down to the ground below
  float travelled = 0.0f;        // metres moved along its own heading since creation (back counts negative)

  // Raised with true on take-off and false on touchdown (the HUD brings back what flight hid).
  Event<bool> OnFlightChanged;

  // Read by the follow camera and tests.
  bool levitating() const { return phase_ != FlightPhase::Grounded; }
  FlightPhase flightPhase() const { return phase_; }
  float speed() const { return speed_; }           // metres per second along the heading
  float gait() const { return gait_; }             // the "vertical" value last written
  // True when the sticks move this creature now (the spawner's gating).
  bool TakesPlayerInput() const;

  // The HUD's fly button: take off from the ground, or ask to land (the creature comes down
  // and lands when it touches the ground); a press while landing flies on.
  void FlyButton();

  static void Describe();
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  struct Intent {
    glm::vec3 direction{0.0f};  // unit world direction wanted on the horizontal plane, or zero
    float stick = 0.0f;         // stick deflection, 0..1
    int climb = 0;              // +1 climb, -1 descend, 0 neither (flight)
  };

  bool Held() const;                  // an action or death holds the creature still
  Intent ReadIntent() const;
  glm::vec3 ViewForward() const;      // the camera's forward on the ground plane (unit)
  void Steer(const Intent& intent, float dt);
  float WantedGait(const Intent& intent) const;
  float GaitSpeed(float gait) const;  // metres per second that gait covers without sliding
  void WriteAnimator(float dt);
  void Pose(float dt);
  void HoldStill();

  void SenseGround();
  // Height (metres, world) of the ground under `from`, and its unit normal when `normal` is set.
  bool GroundBelow(const glm::vec3& from, float& height, glm::vec3* normal) const;
  void GroundStep(float dt);
  void AirStep(float dt);

  void TakeOff();
  void FlightStep(float dt);
  void Touchdown();
  float FlightSpeed(const Intent& intent) const;

  BlendTreeController* controller_ = nullptr;  // on our object
  Rigidbody* body_ = nullptr;                  // on our object
  Animator* animator_ = nullptr;               // on our object
  float halfLength_ = 0.5f;                    // metres from the body's centre to its capsule's end

  Intent intent_;                   // what the last frame asked for
  FlightPhase phase_ = FlightPhase::Grounded;
  bool leaping_ = false;            // a jump has left the ground and not yet come down
  glm::vec3 groundNormal_{0, 1, 0}; // unit normal of the ground below
  float speed_ = 0.0f;              // metres per second along the heading
  float verticalSpeed_ = 0.0f;      // metres per second, flight only
  float gait_ = 0.0f;               // smoothed gait, 0..1
  float yawRate_ = 0.0f;            // degrees per second, signed (positive turns right)
  glm::quat lean_{1, 0, 0, 0};      // the posture's current lean
};

}  // namespace wr
