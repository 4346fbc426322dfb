/*
 * Builds controllers from named states and transitions, then plays them by blending poses onto an
 * object. Names are resolved to indices and hashes while the controller is built, so stepping
 * works on integers. Update passes the frame's time to Step, which starts, turns round or advances
 * a transition, and Apply writes the resulting pose to the scale, canvas group and anchored
 * position. A transition_ of -1 means the machine is at rest in state_. Add parameters before
 * handing a controller to an Animator, because Reset sizes values_ from them.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
const std::string kNoState;

// Fast at first, then slowing: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

// ---- AnimatorController ----

std::shared_ptr<AnimatorController> AnimatorController::Panel(float duration, float closedScale) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Open", false);
  c->AddState("Closed", {Vector3(closedScale, closedScale, 1), 0, Vector2(0)});
  c->AddState("Open", {Vector3(1), 1, Vector2(0)});
  // Both states must exist by now, since AddTransition drops a transition whose state names it
  // cannot find.
  c->AddTransition("Closed", "Open", "Open", true, duration);
  c->AddTransition("Open", "Closed", "Open", false, duration);
  return c;
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  const int id = Animator::StringToHash(name);
  parameters_.push_back({std::move(name), id, defaultValue});
}

int AnimatorController::AddState(std::string name, AnimatorPose pose) {
  states_.push_back({std::move(name), pose});
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  if (const int i = StateIndex(name); i >= 0) defaultState_ = i;
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to, std::string_view parameter,
                                       bool value, float duration) {
  const int a = StateIndex(from), b = StateIndex(to);
  if (a < 0 || b < 0) return;
  // A negative duration becomes 0, which completes within the step that starts it.
  transitions_.push_back({a, b, Animator::StringToHash(parameter), value, std::max(0.0f, duration)});
}

// ---- Animator ----

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char ch : name) {
    // Going through unsigned char keeps the hash the same whether plain char is signed or not.
    h ^= static_cast<unsigned char>(ch);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  Reset();
}

void Animator::SetBool(int id, bool value) {
  if (!controller_) return;
  const auto& params = controller_->Parameters();
  // Reset fills values_ in parameter order, so index i here is also the index of the value.
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].id == id) values_[i] = value;
}

bool Animator::GetBool(int id) const {
  if (!controller_) return false;
  const auto& params = controller_->Parameters();
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].id == id) return values_[i];
  return false;
}

bool Animator::IsInTransition(int) const { return transition_ >= 0; }

const std::string& Animator::CurrentStateName(int) const {
  if (!controller_ || controller_->States().empty()) return kNoState;
  return controller_->States()[static_cast<std::size_t>(state_)].name;
}

float Animator::TransitionProgress() const {
  if (transition_ < 0) return 0;
  const float d = controller_->Transitions()[static_cast<std::size_t>(transition_)].duration;
  // A zero duration counts as finished, which also avoids dividing by zero.
  return d > 0 ? std::min(1.0f, elapsed_ / d) : 1.0f;
}

void Animator::Reset() {
  values_.clear();
  transition_ = -1;
  elapsed_ = 0;
  state_ = 0;
  if (!controller_) return;
  for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
  if (controller_->States().empty()) return;
  state_ = controller_->DefaultState();
  // Without an object there is nothing to pose yet; OnEnable calls Reset again.
  if (GetObject()) Apply(controller_->States()[static_cast<std::size_t>(state_)].pose);
}

int Animator::FindTransition(int from) const {
  const auto& list = controller_->Transitions();
  // The first match in the order of adding wins, so that order sets the priority.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].from == from && GetBool(list[i].parameterId) == list[i].value) return static_cast<int>(i);
  return -1;
}

AnimatorPose Animator::CurrentPose() const {
  const auto& states = controller_->States();
  if (transition_ < 0) return states[static_cast<std::size_t>(state_)].pose;
  const auto& tr = controller_->Transitions()[static_cast<std::size_t>(transition_)];
  const AnimatorPose& to = states[static_cast<std::size_t>(tr.to)].pose;
  const float t = EaseOutQuad(TransitionProgress());
  AnimatorPose p;
  // Half-way through the default panel's opening, t is 0.75, so the scale is 0.85 + 0.15 * 0.75 =
  // 0.9625 and the alpha 0.75.
  p.scale = from_.scale + (to.scale - from_.scale) * t;
  p.alpha = from_.alpha + (to.alpha - from_.alpha) * t;
  p.offset = from_.offset + (to.offset - from_.offset) * t;
  return p;
}

void Animator::Apply(const AnimatorPose& p) {
  Object* o = GetObject();
  o->SetLocalScale(p.scale);
  CanvasGroup* group = o->GetComponent<CanvasGroup>();
  // An opaque pose needs no group, so one is added only once something has to fade.
  if (!group && p.alpha < 1) group = o->AddComponent<CanvasGroup>();
  if (group) group->SetAlpha(p.alpha);
  if (p.offset != appliedOffset_) {
    RectTransform* r = RectTransform::Of(o);
    // Moves by the change alone, which keeps any position set from elsewhere: going from an
    // applied offset of 10 to 4 shifts the rect by -6.
    r->SetAnchoredPosition(r->AnchoredPosition() + (p.offset - appliedOffset_));
    appliedOffset_ = p.offset;
  }
}

void Animator::Step(float seconds) {
  if (!controller_ || controller_->States().empty()) return;
  const auto& transitions = controller_->Transitions();
  const auto& states = controller_->States();
  if (transition_ < 0) {
    const int next = FindTransition(state_);
    if (next < 0) return;
    from_ = states[static_cast<std::size_t>(state_)].pose;
    transition_ = next;
    elapsed_ = 0;
  } else {
    // The way back from where this transition goes: turn round from the pose reached.
    const int to = transitions[static_cast<std::size_t>(transition_)].to;
    // Looks for a transition leaving the target. If "Open" is cleared while the panel opens, the
    // target is "Open" and Open-to-Closed now matches.
    const int back = FindTransition(to);
    if (back >= 0 && transitions[static_cast<std::size_t>(back)].to != to) {
      // The pose must be read before transition_ and elapsed_ change, as it is computed from them.
      // The way back then takes its full duration, and onStateEntered is not raised for the state
      // turned away from.
      from_ = CurrentPose();
      state_ = to;
      transition_ = back;
      elapsed_ = 0;
    }
  }
  elapsed_ += seconds;
  const auto& tr = transitions[static_cast<std::size_t>(transition_)];
  if (elapsed_ >= tr.duration) {
    state_ = tr.to;
    // The machine is at rest in the new state before the event is raised, so handlers that query
    // it see the finished change. Time beyond the duration is dropped.
    transition_ = -1;
    elapsed_ = 0;
    Apply(states[static_cast<std::size_t>(state_)].pose);
    onStateEntered.Raise(states[static_cast<std::size_t>(state_)].name);
    return;
  }
  Apply(CurrentPose());
}

// An offset left over from a panel disabled mid-way is undone by the default pose's own offset.
// The first enable keeps parameters a scene builder set beforehand; later ones start over.
void Animator::OnEnable() {
  if (!enabledBefore_) {
    enabledBefore_ = true;
    // Reset overwrites values_ with the defaults, so the early settings are copied first and put
    // back only if the count still matches.
    const std::vector<bool> values = values_;
    Reset();
    if (values.size() == values_.size()) values_ = values;
    return;
  }
  Reset();
}

void Animator::Update() {
  Step(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine::ui
