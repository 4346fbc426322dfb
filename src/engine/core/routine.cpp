/*
 * Runs coroutines in slices across frames, from one shared list. Routines::Start takes over a
 * coroutine and steps it to its first wait; each wait calls SetWait, which notes on the running
 * entry what it waits for and which handle to resume. Routines::Resume steps the entries whose
 * wait is over in the given phase. Stopping only sets a flag; Sweep destroys the coroutine frames
 * later, when no routine runs and no walk is under way.
 */
#include "engine/core/routine.h"

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {

struct RoutineEntry {
  RoutineId id = 0;
  Ref<Component> owner;
  // Tells a routine started without an owner from one whose owner has gone, since owner reads null
  // in both cases.
  bool hasOwner = false;
  Routine::Handle root;
  // The coroutine that reached the last wait. It differs from root while root awaits an inner
  // routine.
  std::coroutine_handle<> current;
  WaitKind kind = WaitKind::None;
  double until = 0;
  long long sinceFrame = 0;
  std::function<bool()> condition;
  bool stopped = false;
  bool running = false;
};

namespace {
struct Scheduler {
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  RoutineId lastId = 0;
  RoutineEntry* current = nullptr;
  int iterating = 0;
};
Scheduler& S() {
  static Scheduler s;
  return s;
}

void Destroy(RoutineEntry& e) {
  if (e.root) {
    // This also destroys the locals and temporaries in the root's frame, so an inner Routine held
    // there destroys its own frame in turn.
    e.root.destroy();
    e.root = {};
  }
}

// Runs the entry until its next wait or its end. Returns false once it is finished.
bool Step(RoutineEntry& e, std::coroutine_handle<> h) {
  Scheduler& s = S();
  // A routine may start another, which nests Step. Restoring the saved entry lets the outer
  // routine's next wait find its own entry again.
  RoutineEntry* saved = s.current;
  s.current = &e;
  e.running = true;
  e.kind = WaitKind::None;
  h.resume();
  e.running = false;
  s.current = saved;
  return !(e.root.done() || e.stopped);
}

bool Ready(const RoutineEntry& e, Routines::Phase phase) {
  using P = Routines::Phase;
  switch (e.kind) {
    case WaitKind::FixedStep: return phase == P::FixedStep;
    case WaitKind::EndOfFrame: return phase == P::EndOfFrame;
    default: break;
  }
  // sinceFrame is the frame in which the wait was set, so a wait set in frame 10 is first
  // considered in frame 11.
  if (phase != P::Frame || e.sinceFrame >= Time::FrameCount()) return false;
  switch (e.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    // The small tolerance keeps a tiny rounding error in the clock from costing one more frame.
    case WaitKind::GameSeconds: return Time::GameTime() + 1e-7 >= e.until;
    case WaitKind::RealSeconds: return Time::RealTime() + 1e-7 >= e.until;
    case WaitKind::Condition: return !e.condition || e.condition();
    default: return false;
  }
}

bool OwnerGone(const RoutineEntry& e) {
  if (!e.hasOwner) return false;
  Component* c = e.owner.Get();
  return !c || c->IsDestroyed();
}

// Frees finished and stopped routines; postponed while a routine runs or the list is walked.
void Sweep() {
  if (S().iterating > 0 || S().current) return;
  auto& v = S().entries;
  for (auto& e : v)
    if (e && (e->stopped || e->root.done()) && !e->running) Destroy(*e);
  // Destroy empties root, and that is how finished entries are recognised here.
  std::erase_if(v, [](const std::unique_ptr<RoutineEntry>& e) { return !e->running && !e->root; });
}
}  // namespace

RoutineEntry* CurrentRoutineEntry() { return S().current; }

void SetWait(RoutineEntry* e, std::coroutine_handle<> h, WaitKind kind, double value,
             std::function<bool()> condition) {
  if (!e) {
    Log::Line("a routine wait was reached outside a started routine; start it with StartRoutine");
    return;
  }
  e->current = h;
  e->kind = kind;
  e->sinceFrame = Time::FrameCount();
  e->condition = std::move(condition);
  if (kind == WaitKind::GameSeconds) e->until = Time::GameTime() + value;
  if (kind == WaitKind::RealSeconds) e->until = Time::RealTime() + value;
}

}  // namespace detail

using detail::WaitKind;

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The exception ends here, so the coroutine goes on to its
    // final suspend and a parent awaiting it resumes as after a normal end.
    throw;
  } catch (const std::exception& ex) {
    Log::Line(Str("a routine ended with an exception: ", ex.what()));
  } catch (...) {
    Log::Line("a routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::GameSeconds, seconds, {});
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::RealSeconds, seconds, {});
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::NextFrame, 0, {});
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::EndOfFrame, 0, {});
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::FixedStep, 0, {});
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  detail::SetWait(detail::CurrentRoutineEntry(), h, WaitKind::Condition, 0, condition);
}

RoutineId Routines::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  auto& s = detail::S();
  auto entry = std::make_unique<detail::RoutineEntry>();
  entry->id = ++s.lastId;
  entry->owner = owner;
  entry->hasOwner = owner != nullptr;
  entry->root = routine.Release();
  entry->current = entry->root;
  // Stays good when the list grows during Step, because the vector moves the unique_ptr and not
  // the entry.
  detail::RoutineEntry* e = entry.get();
  s.entries.push_back(std::move(entry));
  // Copied now because Sweep frees the entry if the routine ended in its first step.
  const RoutineId id = e->id;
  detail::Step(*e, e->root);
  detail::Sweep();
  return id;
}

void Routines::Stop(RoutineId id) {
  for (auto& e : detail::S().entries)
    if (e->id == id) e->stopped = true;
  // Does nothing when a routine is the caller; the Sweep after its step frees the entry instead.
  detail::Sweep();
}

void Routines::StopAll(const Component* owner) {
  for (auto& e : detail::S().entries)
    if (e->hasOwner && e->owner.Get() == owner) e->stopped = true;
  detail::Sweep();
}

void Routines::Resume(Phase phase) {
  auto& entries = detail::S().entries;
  ++detail::S().iterating;
  // Taken before the walk, so routines started during it wait for a later call. Entries keep their
  // places meanwhile, since iterating holds Sweep back.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
    detail::RoutineEntry* e = entries[i].get();
    // A running entry is one further up the call stack; resuming a coroutine that is not suspended
    // is undefined behaviour.
    if (e->stopped || e->running || !e->root || e->root.done()) continue;
    // Tested before Ready, so the condition of a routine whose owner is gone is not called.
    if (detail::OwnerGone(*e)) {
      e->stopped = true;
      continue;
    }
    if (!detail::Ready(*e, phase)) continue;
    detail::Step(*e, e->current);
  }
  --detail::S().iterating;
  detail::Sweep();
}

std::size_t Routines::Count() {
  std::size_t n = 0;
  for (auto& e : detail::S().entries) n += (!e->stopped && e->root && !e->root.done()) ? 1 : 0;
  return n;
}

void Routines::Clear() {
  for (auto& e : detail::S().entries) e->stopped = true;
  detail::Sweep();
}

}  // namespace engine
