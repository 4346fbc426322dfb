#pragma once
// Animator: a small state machine that animates a UI panel's scale, alpha (through a
// CanvasGroup it adds) and offset, driven by bool parameters.
//
// An AnimatorController describes the machine: bool parameters with defaults, states with a
// pose each, and transitions "from state A to state B when parameter P is v, over d seconds".
// While a transition runs, IsInTransition() is true and the current state is still the one it
// left; the new state becomes current when the transition ends (then onStateEntered fires). A
// transition whose way back becomes true meanwhile turns round at once from the pose it reached.
//
// The panel controller (AnimatorController::Panel) has the bool "Open" and the states "Closed"
// (the default: shrunk and transparent) and "Open" (full size, opaque); setting "Open" scales
// and fades the panel in, clearing it scales and fades it out, so the panel reaches "Closed"
// only after its close transition. Enabling the animator again (its object reactivated) starts it
// over in the default state with the parameters at their defaults; parameters set before its
// first enable (by a scene builder) are kept.
//
// Panel animators run on real time by default, so pause screens animate while game time is
// stopped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/math.h"

namespace engine::ui {

struct AnimatorPose {
  Vector3 scale{1};
  float alpha = 1;
  Vector2 offset{0};  ///< design units added to the anchored position
};

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    int id = 0;
    bool defaultValue = false;
  };
  struct State {
    std::string name;
    AnimatorPose pose;
  };
  struct Transition {
    int from = 0, to = 0;  ///< state indices
    int parameterId = 0;
    bool value = true;
    float duration = 0.25f;  ///< seconds
  };

  /// "Open" / "Closed" panel machine; `duration` seconds each way (0.25 typical), closed pose
  /// at `closedScale` of full size and transparent.
  static std::shared_ptr<AnimatorController> Panel(float duration = 0.25f, float closedScale = 0.85f);

  void AddBool(std::string name, bool defaultValue = false);
  /// Returns the state's index; the first state added is the default.
  int AddState(std::string name, AnimatorPose pose);
  void SetDefaultState(std::string_view name);
  void AddTransition(std::string_view from, std::string_view to, std::string_view parameter, bool value,
                     float duration);

  const std::vector<Parameter>& Parameters() const { return parameters_; }
  const std::vector<State>& States() const { return states_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }
  int DefaultState() const { return defaultState_; }
  int StateIndex(std::string_view name) const;

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
 public:
  /// The id of a parameter name (stable across runs).
  static int StringToHash(std::string_view name);

  /// The machine; none means the panel opens and closes without animation.
  const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
  void SetController(std::shared_ptr<AnimatorController> c);
  bool HasController() const { return controller_ != nullptr; }

  /// Unknown parameters are ignored (and read as false).
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  /// A transition is running on the (only) layer 0.
  bool IsInTransition(int layer = 0) const;
  /// The current state's name ("" without a controller); during a transition, the state it left.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  /// 0 to 1 through the running transition.
  float TransitionProgress() const;

  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
  /// Advances the machine by `seconds` (Update does it with the frame's time).
  void Step(float seconds);

  /// A state became current (its name).
  Event<const std::string&> onStateEntered;

  void OnEnable() override;
  void Update() override;

 private:
  void Reset();
  void Apply(const AnimatorPose& p);
  int FindTransition(int from) const;
  AnimatorPose CurrentPose() const;

  std::shared_ptr<AnimatorController> controller_;
  std::vector<bool> values_;
  int state_ = 0;
  int transition_ = -1;  // index into the controller's transitions
  float elapsed_ = 0;
  AnimatorPose from_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::UnscaledTime;
  Vector2 appliedOffset_{0};
  bool enabledBefore_ = false;
};

}  // namespace engine::ui
