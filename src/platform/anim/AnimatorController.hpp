#pragma once
// The state machine of one model kind, as read from data/animators/<kind>.json: parameters,
// states (a clip each), transitions with their conditions, and the events of each state.
// Immutable once loaded and shared by every Animator of that kind.
//
// File layout (every key but "states" is optional):
//   {
//     "parameters":   [{"name": "Walk", "type": "bool" | "int" | "float" | "trigger", "default": false}],
//     "defaultState": "Idle",                          // the first state when absent
//     "states": [{"name": "Idle", "clip": "lion_idle", "length": 1.2, "loop": true, "speed": 1,
//                 "events": [{"time": 0.5, "function": "PlayFootSound"}]},
//                {"name": "Move", "loop": true,                   // a blend by one parameter
//                 "blend": {"parameter": "vertical", "motions": [
//                   {"clip": "lion_walk", "threshold": 0, "length": 1.1},
//                   {"clip": "lion_run", "threshold": 1, "length": 0.6}]}}],
//     "transitions": [{"from": "Idle" | "*", "to": "Walk", "exitTime": 0.9, "duration": 0.25,
//                      "toSelf": false,
//                      "conditions": [{"parameter": "Walk", "equals": true},
//                                     {"parameter": "Move", "greater": 0},
//                                     {"parameter": "Jump"}]}]     // a trigger: no comparison
//   }
// A blended state mixes the two motions whose thresholds surround the parameter's value; its
// normalised time runs at the rate of the mixed length, so the clips stay in step.
// "from": "*" is a transition from any state. A transition needs conditions, an exit time, or
// both. Each frame the any-state transitions are tried first (they may cut into a running
// blend), then those from the current state once its blend has ended, each group in file
// order; the first that holds fires, and at most one fires per frame. Conditions: bools compare with "equals"; ints and floats with "greater", "less",
// "equals" or "notEquals"; triggers take no comparison and are consumed when the transition
// they belong to fires.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wr {

enum class AnimatorParameterType : unsigned char { Bool, Int, Float, Trigger };

struct AnimatorParameterDef {
  std::string name;                                       // as the game code spells it
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;                               // bools; triggers start clear
  int defaultInt = 0;                                     // ints
  float defaultFloat = 0.0f;                              // floats
};

enum class ConditionMode : unsigned char { Equals, NotEquals, Greater, Less, Trigger };

struct AnimatorCondition {
  int parameter = -1;                    // index into parameters
  ConditionMode mode = ConditionMode::Trigger;
  bool boolValue = false;                // Equals on a bool
  double threshold = 0.0;                // compared against ints and floats
};

struct AnimationEventDef {
  float time = 0.0f;      // normalised time of the state, 0..1
  std::string function;   // operation name on the object's behaviours
};

// One clip of a blended state, placed on the blend parameter's axis.
struct BlendMotion {
  std::string clip;        // the clip the renderer samples
  float threshold = 0.0f;  // blend parameter value at which this clip plays alone
  float length = 1.0f;     // seconds of the clip at speed 1
};

struct AnimatorStateDef {
  std::string name;                       // what Play and the game's code call it
  std::string clip;                       // the clip the renderer samples (unblended states)
  float length = 1.0f;                    // seconds of the clip at speed 1 (unblended states)
  bool loop = false;                      // wraps at the end instead of holding the last pose
  float speed = 1.0f;                     // playback rate multiplier
  std::vector<AnimationEventDef> events;  // sorted by time
  int blendParameter = -1;                // int or float parameter that mixes `motions`; -1 = none
  std::vector<BlendMotion> motions;       // ascending thresholds; empty for unblended states
};

struct AnimatorTransitionDef {
  int from = -1;                          // state index; -1 = from any state
  int to = 0;                             // state index
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;               // waits for the source state's exit time
  float exitTime = 0.0f;                  // normalised time of the source state
  float duration = 0.0f;                  // blend seconds
  bool toSelf = false;                    // an any-state transition may restart its own target
};

class AnimatorController {
 public:
  struct LoadResult {
    std::shared_ptr<const AnimatorController> controller;  // null when refused
    std::string error;                                     // "<file>: <field>: expected ..."
    explicit operator bool() const { return controller != nullptr; }
  };

  // `source` names the document in messages (normally the file's path).
  static LoadResult FromJson(const nlohmann::json& doc, const std::string& source);
  static LoadResult FromText(std::string_view text, const std::string& source);
  static LoadResult FromFile(const std::filesystem::path& path);

  // One looping state "Idle" and no parameters: what an animator runs when its file is refused.
  static std::shared_ptr<const AnimatorController> SafeIdle();

  const std::string& source() const { return source_; }
  const std::vector<AnimatorParameterDef>& parameters() const { return parameters_; }
  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorTransitionDef>& transitions() const { return transitions_; }
  // Indices into transitions() an animator tries each frame, in file order: the any-state ones,
  // and those leaving one state (empty for an index out of range).
  const std::vector<int>& anyStateTransitions() const { return fromAny_; }
  const std::vector<int>& transitionsFrom(int state) const;
  // Some state calls the game's code at points of its clip.
  bool hasEvents() const { return hasEvents_; }
  int defaultState() const { return defaultState_; }

  int FindState(std::string_view name) const;      // -1 when absent
  int FindParameter(std::string_view name) const;  // -1 when absent

 private:
  friend class AnimatorControllerReader;
  std::string source_;                              // file it came from
  std::vector<AnimatorParameterDef> parameters_;    // in file order
  std::vector<AnimatorStateDef> states_;            // in file order; never empty
  std::vector<AnimatorTransitionDef> transitions_;  // in file order; any-state ones are tried first
  int defaultState_ = 0;                            // index of the entry state
  std::vector<int> fromAny_;                        // indices of the any-state transitions
  std::vector<std::vector<int>> fromState_;         // per state, indices of the transitions leaving it
  bool hasEvents_ = false;                          // any state has events

  // Sorts the transitions by source so an animator never walks those of other states, and
  // notes whether any state has events.
  void Index();
};

}  // namespace wr
