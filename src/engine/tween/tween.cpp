/*
 * Creates tween nodes, hands them to the one TweenSystem and controls them through handles that
 * carry an id, which is looked up again on every call. A factory fills a node with a getter, a
 * setter and an end value; Update then advances the active nodes once a frame. A node with a
 * parent belongs to a sequence: Update and the kill and count functions pass over it, though its
 * settings can still be changed through its handle. Loops that may run callbacks hold a
 * TweenSystem::Scope and work from a fixed count or a copied list.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_node.h"

namespace engine {

using detail::TweenNode;
using detail::TweenSystem;

namespace {

TweenSystem& System() { return TweenSystem::Get(); }

// A node reachable through a handle and not killed.
TweenNode* Live(TweenId id) {
  // A killed node counts as gone even while Find still returns it.
  TweenNode* n = System().Find(id);
  return n && !n->killed ? n : nullptr;
}

// A live node that is not inside a sequence: only those are controlled directly.
TweenNode* LiveTop(TweenId id) {
  TweenNode* n = Live(id);
  return n && !n->parent ? n : nullptr;
}

// Ownership moves to the system at Add, so the raw pointer is taken first and the caller fills in
// the node through it afterwards. A negative length becomes 0.
template <class Node>
Node* Make(TweenTarget target, float seconds, TweenId& id) {
  auto node = std::make_unique<Node>();
  Node* raw = node.get();
  raw->target = target;
  raw->duration = std::max(0.0f, seconds);
  id = System().Add(std::move(node));
  return raw;
}

template <class T>
Tween MakeValue(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end,
                float seconds) {
  // Tested before Make, so a missing function leaves no half-filled node in the system; the caller
  // gets an empty Tween.
  if (!get || !set) return Tween{};
  TweenId id;
  auto* node = Make<detail::ValueNode<T>>(target, seconds, id);
  node->get = std::move(get);
  node->set = std::move(set);
  node->endValue = end;
  return Tween(id);
}

Tween MakeEuler(Object* o, bool local, const Vector3& to, float seconds) {
  if (!o) return Tween{};
  TweenId id;
  auto* node = Make<detail::EulerNode>(o, seconds, id);
  if (local) {
    // The functions hold a bare pointer to o. The node's target is the same object, and Update
    // tests that target before it advances the node.
    node->get = [o] { return o->LocalEulerAngles(); };
    node->set = [o](Vector3 e) { o->SetLocalEulerAngles(e); };
  } else {
    node->get = [o] { return o->EulerAngles(); };
    node->set = [o](Vector3 e) { o->SetEulerAngles(e); };
  }
  node->endValue = to;
  return Tween(id);
}

// One axis of a position: the other two are read again at every write, so two single-axis
// tweens of one object can run side by side.
Tween MakeAxis(Object* o, bool local, int axis, float to, float seconds) {
  if (!o) return Tween{};
  std::function<float()> get;
  std::function<void(float)> set;
  if (local) {
    get = [o, axis] { return o->LocalPosition()[axis]; };
    set = [o, axis](float v) {
      Vector3 p = o->LocalPosition();
      p[axis] = v;
      o->SetLocalPosition(p);
    };
  } else {
    get = [o, axis] { return o->Position()[axis]; };
    set = [o, axis](float v) {
      Vector3 p = o->Position();
      p[axis] = v;
      o->SetPosition(p);
    };
  }
  return MakeValue<float>(o, std::move(get), std::move(set), to, seconds);
}

}  // namespace

// ---- TweenTarget ----

TweenTarget::TweenTarget(Object* object)
    : id_(object ? object->Handle() : HandleId{}), kind_(Kind::Object) {}

// A null pointer keeps this kind with a default handle. It does not turn into Kind::None, for
// which Alive is always true.
TweenTarget::TweenTarget(Component* component)
    : id_(component ? component->Handle() : HandleId{}), kind_(Kind::Component) {}

bool TweenTarget::Alive() const {
  switch (kind_) {
    case Kind::None:
      // A tween without a target is never dropped on a target's account.
      return true;
    case Kind::Object: {
      auto* o = static_cast<Object*>(detail::ResolveHandle(id_));
      return o && !o->IsDestroyed();
    }
    case Kind::Component: {
      auto* c = static_cast<Component*>(detail::ResolveHandle(id_));
      // A component also needs a living owner, so its tweens stop once the object is marked
      // destroyed, even if the component itself is not yet.
      return c && !c->IsDestroyed() && c->GetObject() && !c->GetObject()->IsDestroyed();
    }
  }
  return false;
}

// ---- TweenHandle ----

bool TweenHandle::IsActive() const { return Live(id_) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenNode* n = Live(id_);
  // Reads the node's own flags only: for a tween inside a sequence, the sequence's pause is not
  // consulted.
  return n && !n->paused && !n->complete;
}

bool TweenHandle::IsComplete() const {
  const TweenNode* n = Live(id_);
  // False again once the node is killed, so this cannot tell a tween that finished and was killed
  // from one that never ran.
  return n && n->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenNode* n = Live(id_);
  if (!n) return 0;
  // Without loops this is the length of one pass. A dead handle gives 0, the same as a tween of
  // zero length.
  return includeLoops ? static_cast<float>(n->FullDuration()) : n->duration;
}

float TweenHandle::Elapsed() const {
  const TweenNode* n = Live(id_);
  return n ? static_cast<float>(n->position) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
  // A tween inside a sequence gives null here, so killing it through its own handle does nothing;
  // the sequence has to be killed instead.
  TweenNode* n = LiveTop(id_);
  if (!n) return;
  if (complete) {
    System().CompleteNode(n, true);
  } else {
    TweenSystem::Scope scope;
    System().Kill(n);
  }
}

// For a dead or nested tween CompleteNode receives null, as RestartNode does below, so both must
// accept it.
void TweenHandle::Complete() { System().CompleteNode(LiveTop(id_), false); }

void TweenHandle::Pause() {
  // Update skips a paused node altogether, so its position stays where it is until Play clears the
  // flag.
  if (TweenNode* n = LiveTop(id_)) n->paused = true;
}

void TweenHandle::Play() {
  if (TweenNode* n = LiveTop(id_)) n->paused = false;
}

void TweenHandle::Restart() { System().RestartNode(LiveTop(id_)); }

void TweenHandle::SetEaseImpl(Ease ease) {
  // The setters use Live rather than LiveTop, so a tween already placed in a sequence can still be
  // changed.
  if (TweenNode* n = Live(id_)) {
    n->ease = ease;
    // Cleared so that a custom function set earlier does not stay beside the newly chosen ease.
    n->customEase = nullptr;
  }
}

void TweenHandle::SetCustomEaseImpl(std::function<float(float)> ease) {
  if (TweenNode* n = Live(id_)) n->customEase = std::move(ease);
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
  if (TweenNode* n = Live(id_)) {
    // Any negative count is stored as -1 and 0 becomes one pass: -5 gives -1, 0 gives 1, 3 stays
    // 3.
    n->loops = loops < 0 ? -1 : std::max(1, loops);
    n->loopType = type;
  }
}

void TweenHandle::SetDelayImpl(float seconds) {
  // A negative delay becomes 0 and does not start the tween part-way through.
  if (TweenNode* n = Live(id_)) n->delay = std::max(0.0f, seconds);
}

void TweenHandle::SetRelativeImpl(bool relative) {
  if (TweenNode* n = Live(id_)) n->relative = relative;
}

void TweenHandle::SetRealTimeImpl(bool realTime) {
  if (TweenNode* n = Live(id_)) n->realTime = realTime;
}

void TweenHandle::SetAutoKillImpl(bool autoKill) {
  if (TweenNode* n = Live(id_)) n->autoKill = autoKill;
}

void TweenHandle::SetTargetImpl(TweenTarget target) {
  if (TweenNode* n = Live(id_)) n->target = target;
}

void TweenHandle::OnCompleteImpl(std::function<void()> fn) {
  if (TweenNode* n = Live(id_)) n->onComplete = std::move(fn);
}

void TweenHandle::OnUpdateImpl(std::function<void()> fn) {
  if (TweenNode* n = Live(id_)) n->onUpdate = std::move(fn);
}

// ---- Sequence ----

namespace {
// The cast is valid only after IsSequence has answered true. A sequence nested in another is
// accepted as well, because Live does not look at the parent.
detail::SequenceNode* LiveSequence(TweenId id) {
  TweenNode* n = Live(id);
  return n && n->IsSequence() ? static_cast<detail::SequenceNode*>(n) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
  // The start is the sequence's length at this moment: on a sequence 2 seconds long, the tween
  // begins at 2. A dead handle reaches Add as null.
  if (auto* s = LiveSequence(id_)) s->Add(Live(tween.Id()), s->duration);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  // Starts at lastInsertTime, not at the end as Append does, so joining does not wait for what was
  // added before.
  if (auto* s = LiveSequence(id_)) s->Add(Live(tween.Id()), s->lastInsertTime);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  if (auto* s = LiveSequence(id_)) s->Add(Live(tween.Id()), seconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = LiveSequence(id_)) s->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // The time is fixed by the length at this call, so appending more tweens later does not move the
  // callback to the new end.
  if (auto* s = LiveSequence(id_)) s->AddCallback(std::move(fn), s->duration);
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (auto* s = LiveSequence(id_)) s->AddCallback(std::move(fn), seconds);
  return *this;
}

// ---- Tweens: object transforms ----

Tween Tweens::Move(Object* o, const Vector3& to, float seconds) {
  // Needed here because MakeValue tests only the two functions, and lambdas that captured a null
  // object would pass that test.
  if (!o) return Tween{};
  return MakeValue<Vector3>(
      o, [o] { return o->Position(); }, [o](Vector3 p) { o->SetPosition(p); }, to, seconds);
}

// The number picks the component (0 is x, 1 is y, 2 is z), and the flag picks world or local
// position.
Tween Tweens::MoveX(Object* o, float to, float seconds) { return MakeAxis(o, false, 0, to, seconds); }
Tween Tweens::MoveY(Object* o, float to, float seconds) { return MakeAxis(o, false, 1, to, seconds); }
Tween Tweens::MoveZ(Object* o, float to, float seconds) { return MakeAxis(o, false, 2, to, seconds); }

Tween Tweens::LocalMove(Object* o, const Vector3& to, float seconds) {
  if (!o) return Tween{};
  return MakeValue<Vector3>(
      o, [o] { return o->LocalPosition(); }, [o](Vector3 p) { o->SetLocalPosition(p); }, to,
      seconds);
}

Tween Tweens::LocalMoveX(Object* o, float to, float seconds) { return MakeAxis(o, true, 0, to, seconds); }
Tween Tweens::LocalMoveY(Object* o, float to, float seconds) { return MakeAxis(o, true, 1, to, seconds); }
Tween Tweens::LocalMoveZ(Object* o, float to, float seconds) { return MakeAxis(o, true, 2, to, seconds); }

Tween Tweens::Rotate(Object* o, const Vector3& euler, float seconds) {
  return MakeEuler(o, false, euler, seconds);
}

Tween Tweens::LocalRotate(Object* o, const Vector3& euler, float seconds) {
  return MakeEuler(o, true, euler, seconds);
}

// Reads and writes the rotation as a quaternion throughout, where Rotate goes through Euler
// angles.
Tween Tweens::RotateQuaternion(Object* o, const Quaternion& to, float seconds) {
  if (!o) return Tween{};
  return MakeValue<Quaternion>(
      o, [o] { return o->Rotation(); }, [o](Quaternion q) { o->SetRotation(q); }, to, seconds);
}

Tween Tweens::LocalRotateQuaternion(Object* o, const Quaternion& to, float seconds) {
  if (!o) return Tween{};
  return MakeValue<Quaternion>(
      o, [o] { return o->LocalRotation(); }, [o](Quaternion q) { o->SetLocalRotation(q); }, to,
      seconds);
}

Tween Tweens::Scale(Object* o, const Vector3& to, float seconds) {
  if (!o) return Tween{};
  return MakeValue<Vector3>(
      o, [o] { return o->LocalScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, to, seconds);
}

Tween Tweens::Scale(Object* o, float uniform, float seconds) {
  return Scale(o, Vector3(uniform), seconds);
}

// ---- Tweens: generic ----

Tween Tweens::ToImpl(TweenTarget t, std::function<float()> g, std::function<void(float)> s, float e,
                     float d) {
  return MakeValue<float>(t, std::move(g), std::move(s), e, d);
}
Tween Tweens::ToImpl(TweenTarget t, std::function<Vector2()> g, std::function<void(Vector2)> s,
                     Vector2 e, float d) {
  return MakeValue<Vector2>(t, std::move(g), std::move(s), e, d);
}
Tween Tweens::ToImpl(TweenTarget t, std::function<Vector3()> g, std::function<void(Vector3)> s,
                     Vector3 e, float d) {
  return MakeValue<Vector3>(t, std::move(g), std::move(s), e, d);
}
Tween Tweens::ToImpl(TweenTarget t, std::function<Color()> g, std::function<void(Color)> s, Color e,
                     float d) {
  return MakeValue<Color>(t, std::move(g), std::move(s), e, d);
}

Tween Tweens::Text(TweenTarget target, std::function<void(const std::string&)> set,
                   std::string text, float seconds, bool richText) {
  // There is no getter to test: a text tween takes only a setter and the full text.
  if (!set) return Tween{};
  TweenId id;
  auto* node = Make<detail::TextNode>(target, seconds, id);
  node->set = std::move(set);
  node->text = std::move(text);
  node->richText = richText;
  return Tween(id);
}

Sequence Tweens::CreateSequence() {
  TweenId id;
  // The length starts at 0, so the first Append begins at once. With no target the sequence counts
  // as alive until SetTarget gives it one.
  Make<detail::SequenceNode>(TweenTarget{}, 0, id);
  return Sequence(id);
}

// ---- Tweens: control ----

int Tweens::Kill(TweenTarget target, bool complete) {
  TweenSystem& sys = System();
  // The scope spans the whole loop, in which an OnComplete may kill other chosen nodes while their
  // pointers are still in the list.
  TweenSystem::Scope scope;
  // Chosen before any OnComplete runs: tweens those callbacks start are not affected.
  std::vector<TweenNode*> chosen;
  // Only top-level nodes are taken: a tween of this target inside a sequence goes on, and a
  // sequence matches by its own target alone.
  for (TweenNode* n : sys.active)
    if (!n->killed && !n->parent && n->target == target) chosen.push_back(n);
  for (TweenNode* n : chosen) {
    if (complete) sys.CompleteNode(n, true);
    else sys.Kill(n);
  }
  // Counts the tweens picked before the loop, whatever the callbacks did to them meanwhile.
  return static_cast<int>(chosen.size());
}

int Tweens::KillAll(bool complete) {
  TweenSystem& sys = System();
  TweenSystem::Scope scope;
  // Copied first for the same reason as in Kill: tweens started by an OnComplete survive this
  // call.
  std::vector<TweenNode*> chosen;
  for (TweenNode* n : sys.active)
    if (!n->killed && !n->parent) chosen.push_back(n);
  for (TweenNode* n : chosen) {
    if (complete) sys.CompleteNode(n, true);
    else sys.Kill(n);
  }
  return static_cast<int>(chosen.size());
}

bool Tweens::IsTweening(TweenTarget target) {
  // Paused tweens and finished ones that were not killed count too. The Alive test is needed
  // because tweens of a dead target stay in the list until an Update removes them.
  for (const TweenNode* n : System().active)
    if (!n->killed && !n->parent && n->target == target && n->target.Alive()) return true;
  return false;
}

int Tweens::ActiveCount() {
  int count = 0;
  // A sequence counts as one, whatever it contains. Targets are not tested, so this may include a
  // tween for which IsTweening answers false.
  for (const TweenNode* n : System().active) count += (!n->killed && !n->parent) ? 1 : 0;
  return count;
}

// ---- frame loop ----

void Tweens::Update(float dt, float unscaledDt) {
  TweenSystem& sys = System();
  TweenSystem::Scope scope;
  // Only the tweens present when the update began; callbacks may add more meanwhile.
  const std::size_t count = sys.active.size();
  // Goes by index because a callback that adds a tween may make the list reallocate, which would
  // invalidate an iterator.
  for (std::size_t i = 0; i < count; ++i) {
    TweenNode* n = sys.active[i];
    if (n->killed || n->parent || n->paused || n->complete) continue;
    // Must come before Advance, whose setters may use a bare pointer to the target. The tween is
    // killed without being completed. A paused tween was skipped above, so it gets this test only
    // once it plays again.
    if (!n->target.Alive()) {
      sys.Kill(n);
      continue;
    }
    // A real-time tween keeps moving when the scaled step is 0, as in a game paused through its
    // time scale.
    sys.Advance(n, n->realTime ? unscaledDt : dt);
  }
}

void Tweens::Clear() {
  TweenSystem& sys = System();
  TweenSystem::Scope scope;
  // Takes nested tweens too, unlike KillAll, and completes none. The loop walks the list itself,
  // so Kill must not add or remove entries while the scope is open.
  for (TweenNode* n : sys.active) sys.Kill(n);
}

namespace {
// Tweens move in every engine's frame and die with it; a new engine starts with none.
[[maybe_unused]] const bool kFrameStepAdded = [] {
  // Runs once during static initialisation; the constant exists only to trigger these
  // registrations and is not read.
  Engine::AddFrameStep(FramePhase::Tweens, [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  // Clearing at creation also drops tweens made before the engine existed, which clearing at
  // destruction would miss.
  Engine::AddLifecycleHook(EngineEvent::Created, &Tweens::Clear);
  Engine::AddLifecycleHook(EngineEvent::Destroyed, &Tweens::Clear);
  return true;
}();
}  // namespace

}  // namespace engine
