/*
 * Turns elapsed seconds into written values and callbacks, for single tweens and for sequences,
 * and owns the nodes. Advance adds time to a top-level node and calls GoTo, which works out loop,
 * direction and progress, runs Begin on the first step and passes the result to Apply. A
 * sequence's Apply sweeps its timeline and calls GoTo on the nested tweens it touches, so the
 * parent acts as their clock. Kill only sets flags and Compact frees later, so callbacks may kill
 * nodes still on the call stack.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/rich_text.h"

namespace engine::detail {

// ---- TweenNode ----

double TweenNode::FullDuration() const {
  const int n = EffectiveLoops();
  if (n < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once: delay 0.5, duration 2 and 3 loops give 6.5.
  return static_cast<double>(delay) + static_cast<double>(duration) * n;
}

float TweenNode::Eased(float fraction) const {
  if (customEase) return customEase(fraction);
  if (ease == Ease::Default && IsSequence()) return fraction;
  return EaseValue(ease, fraction);
}

// Walks up the parents, because killing an outer sequence must also stop the sweeps running inside
// it.
bool TweenNode::Halted() const {
  for (const TweenNode* n = this; n; n = n->parent)
    if (n->killed || n->dead) return true;
  return false;
}

TweenStep TweenNode::GoTo(double pos) {
  if (killed || dead) return TweenStep::Idle;
  if (!target.Alive()) {
    dead = true;
    return TweenStep::Idle;
  }
  double elapsed = pos - delay;
  if (elapsed < 0) {
    // Inside a sequence, going back into the delay shows the start; a top-level tween that
    // has not reached its first loop (or was restarted) shows nothing new yet.
    if (!started || !parent) return TweenStep::Idle;
    elapsed = 0;
  }
  // A sweep can touch a nested tween that already rests on its end; the equal position makes that
  // step Idle, so its callbacks do not run again.
  if (started && pos == lastGoTo) return TweenStep::Idle;
  lastGoTo = pos;
  if (!started) {
    started = true;
    Begin();
  }

  const int n = EffectiveLoops();
  long long loop = 0;
  double local = 0;
  bool done = false;
  // Without a length there is nothing to divide by, so the tween goes straight to the end of its
  // last loop.
  if (duration <= 0) {
    loop = n > 0 ? n - 1 : 0;
    done = true;
  } else {
    loop = static_cast<long long>(std::floor(elapsed / duration));
    local = elapsed - static_cast<double>(loop) * duration;
    // Time past the end is pinned to the end of the last loop. With duration 2 and 2 loops,
    // elapsed 4 gives loop 1 and local 2, not loop 2 and local 0.
    if (n >= 0 && loop >= n) {
      loop = n - 1;
      local = duration;
      done = true;
    }
  }
  const bool outward = loopType == LoopType::Restart || loop % 2 == 0;
  // On a yoyo's way back time is mirrored: duration 2 and elapsed 2.5 give loop 1, local 0.5,
  // seconds 1.5 and fraction 0.75.
  const double seconds = outward ? local : duration - local;
  const float fraction =
      duration > 0 ? static_cast<float>(seconds / duration) : (outward ? 1.0f : 0.0f);
  Apply(loop, seconds, fraction);
  return done ? TweenStep::Finished : TweenStep::Moved;
}

// Leaves `started` set, so a replay uses the start values already read. Clearing lastGoTo keeps
// the next GoTo from being taken for a repeat.
void TweenNode::Rewind() {
  if (!started || dead || !target.Alive()) return;
  RewindToStart();
  lastGoTo = -1;
}

// ---- EulerNode ----

void EulerNode::Begin() {
  start_ = get();
  if (relative) {
    change_ = endValue;
    return;
  }
  change_ = endValue - start_;
  // From 10 to 350 degrees the plain difference is 340; wrapped it is -20, the shorter turn.
  for (int i = 0; i < 3; ++i) change_[i] = math::WrapAngle(change_[i]);
}

// ---- TextNode ----

void TextNode::Begin() {
  length_ = VisibleLength(text, richText);
  // No count equals -1, so the first Apply writes even when it shows zero letters, which clears
  // the old text.
  shown_ = -1;
}

void TextNode::Apply(long long, double, float fraction) {
  const float share = Eased(fraction);
  int count = static_cast<int>(std::lround(share * static_cast<float>(length_)));
  // An ease may overshoot 0..1, so the count is held within the text.
  count = std::clamp(count, 0, length_);
  if (count == shown_) return;
  shown_ = count;
  set(VisiblePrefix(text, count, richText));
}

void TextNode::RewindToStart() {
  shown_ = 0;
  set(std::string());
}

// ---- SequenceNode ----

void SequenceNode::Insert(Element e) {
  // upper_bound places the element after those with the same start, which keeps insertion order
  // among equals.
  const auto at = std::upper_bound(elements.begin(), elements.end(), e.start,
                                   [](double t, const Element& x) { return t < x.start; });
  elements.insert(at, std::move(e));
}

bool SequenceNode::Add(TweenNode* node, double at) {
  if (Locked()) {
    Log::Line("Tweens: a sequence that has started or belongs to another cannot change");
    return false;
  }
  if (!node || node->killed) return false;
  if (node == this || node->parent || node->started) {
    Log::Line("Tweens: only a fresh top-level tween can join a sequence");
    return false;
  }
  // Must come before FullDuration below: with a parent an endless tween counts as one loop,
  // otherwise the sequence's duration would become infinite.
  node->parent = this;
  node->paused = false;
  lastInsertTime = std::max(0.0, at);
  Insert(Element{node, {}, lastInsertTime, false});
  duration = static_cast<float>(std::max<double>(duration, lastInsertTime + node->FullDuration()));
  return true;
}

void SequenceNode::AddCallback(std::function<void()> fn, double at) {
  if (Locked()) {
    Log::Line("Tweens: a sequence that has started or belongs to another cannot change");
    return;
  }
  if (!fn) return;
  at = std::max(0.0, at);
  lastInsertTime = at;
  Insert(Element{nullptr, std::move(fn), at, false});
  duration = static_cast<float>(std::max<double>(duration, at));
}

void SequenceNode::AddInterval(double seconds) {
  if (Locked()) {
    Log::Line("Tweens: a sequence that has started or belongs to another cannot change");
    return;
  }
  // The old end is kept for Join. With duration 2 and an interval of 0.5, Join adds at 2 and
  // Append at 2.5.
  lastInsertTime = duration;
  duration += static_cast<float>(std::max(0.0, seconds));
}

// GoTo calls this before it divides by duration, so the first step already uses the updated
// length. The length can only grow here.
void SequenceNode::Begin() {
  // Settings of nested tweens may have changed after they were added.
  for (const Element& e : elements)
    if (e.node) duration = static_cast<float>(std::max<double>(duration, e.start + e.node->FullDuration()));
  lastLoop_ = 0;
  lastPos_ = 0;
}

void SequenceNode::Apply(long long loop, double seconds, float fraction) {
  double p = seconds;
  if (customEase || (ease != Ease::Default && ease != Ease::Linear))
    p = std::clamp(static_cast<double>(Eased(fraction)) * duration, 0.0, static_cast<double>(duration));
  // On a loop change the old loop is played out first. With duration 2, going from 1.8 to 0.3 into
  // the next loop sweeps 1.8 to 2, 2 to 0, 0 to 0.3 for Restart, and 1.8 to 2, 2 to 1.7 for Yoyo.
  if (loop == lastLoop_) {
    Sweep(lastPos_, p);
  } else {
    const bool lastOutward = loopType == LoopType::Restart || lastLoop_ % 2 == 0;
    const double lastEnd = lastOutward ? duration : 0.0;
    Sweep(lastPos_, lastEnd);
    if (!Halted()) {
      if (loopType == LoopType::Restart) {
        Sweep(duration, 0);  // every nested tween back to its start
        if (!Halted()) Sweep(0, p);
      } else {
        Sweep(lastEnd, p);
      }
    }
  }
  lastLoop_ = loop;
  lastPos_ = p;
}

void SequenceNode::RewindToStart() {
  Sweep(lastPos_, 0);
  lastLoop_ = 0;
  lastPos_ = 0;
}

void SequenceNode::Sweep(double from, double to) {
  // An empty span counts as forwards, so a callback at 0 runs on a first step that lands on 0.
  const bool forward = to >= from;
  if (forward) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (!Visit(elements[i], from, to, true)) return;
  } else {
    // Going backwards, the earliest tween writes last, so when several tweens share a value it
    // ends at the first one's start.
    for (std::size_t i = elements.size(); i-- > 0;)
      if (!Visit(elements[i], from, to, false)) return;
  }
}

// Returns false when the sweep must stop (a callback killed the sequence).
bool SequenceNode::Visit(Element& e, double from, double to, bool forward) {
  if (!e.node) {
    if (forward) {
      if (!e.fired && e.start <= to) {
        // Set before the call, so a sweep started from inside the callback does not run it again.
        e.fired = true;
        e.callback();
        if (Halted()) return false;
      }
    } else if (e.start >= to) {
      e.fired = false;  // passed backwards: it runs again on the next pass forwards
    }
    return true;
  }
  TweenNode* c = e.node;
  const double full = c->FullDuration();
  const double end = e.start + full;
  if (forward ? (e.start > to || end < from) : (e.start > from || end < to)) return true;
  // A long step still lands on the tween's exact end: start 1, length 2 and a sweep from 2.5 to 4
  // give position 2, not 3.
  const TweenStep step = c->GoTo(std::clamp(to - e.start, 0.0, full));
  if (Halted()) return false;
  // A nested tween whose target is gone also ends up here; the rest of the sequence plays on.
  if (step == TweenStep::Idle) return true;
  if (c->onUpdate) {
    // The copy keeps the running function alive if it replaces the tween's own onUpdate.
    auto fn = c->onUpdate;
    fn();
    if (Halted()) return false;
  }
  if (step == TweenStep::Finished) {
    if (forward && !c->completeFired) {
      c->completeFired = true;
      if (c->onComplete) {
        auto fn = c->onComplete;
        fn();
        if (Halted()) return false;
      }
    }
  } else {
    // Moving off the end arms onComplete again, so it runs on each forward pass of a looping
    // sequence.
    c->completeFired = false;
  }
  return true;
}

// ---- TweenSystem ----

TweenSystem& TweenSystem::Get() {
  static TweenSystem system;
  return system;
}

TweenId TweenSystem::Add(std::unique_ptr<TweenNode> node) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& slot = slots_[index];
  node->id = TweenId{index, slot.generation};
  active.push_back(node.get());
  slot.node = std::move(node);
  return slot.node->id;
}

TweenNode* TweenSystem::Find(TweenId id) const {
  // Index 0 is the empty handle. A reused slot has a higher generation, so an old id finds
  // nothing.
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.node.get() : nullptr;
}

void TweenSystem::Kill(TweenNode* node) {
  if (!node) return;
  node->killed = true;
  if (node->IsSequence())
    for (auto& e : static_cast<SequenceNode*>(node)->elements) Kill(e.node);
}

void TweenSystem::Free(TweenNode* node) {
  if (!node) return;
  if (node->IsSequence())
    for (auto& e : static_cast<SequenceNode*>(node)->elements) Free(e.node);
  Slot& slot = slots_[node->id.index];
  // Makes every handle to this node stale before its slot is offered for reuse.
  ++slot.generation;
  free_.push_back(node->id.index);
  slot.node.reset();
}

void TweenSystem::Compact() {
  // Two passes: a node nested in a sequence freed here may still be listed after it.
  std::vector<TweenNode*> dying;
  std::size_t kept = 0;
  for (TweenNode* n : active) {
    // Nested nodes leave the list here but are not freed; the sequence that holds them does that
    // in Free.
    if (n->parent) continue;
    if (n->killed) {
      dying.push_back(n);
      continue;
    }
    active[kept++] = n;
  }
  active.resize(kept);
  for (TweenNode* n : dying) Free(n);
}

// Opens no Scope, so the caller must hold one: a callback that completes or restarts a tween could
// otherwise compact and free `node` while it is still in use here.
void TweenSystem::Advance(TweenNode* node, double seconds) {
  node->position += seconds;
  const TweenStep step = node->GoTo(node->position);
  if (node->killed) return;
  if (node->dead) {
    Kill(node);
    return;
  }
  if (step == TweenStep::Idle) return;
  if (node->onUpdate) {
    auto fn = node->onUpdate;
    fn();
    if (node->killed) return;
  }
  if (step != TweenStep::Finished) return;
  node->complete = true;
  if (!node->completeFired) {
    node->completeFired = true;
    if (node->onComplete) {
      auto fn = node->onComplete;
      fn();
    }
  }
  // A tween restarted from its own OnComplete plays on.
  if (!node->killed && node->complete && node->autoKill) Kill(node);
}

void TweenSystem::CompleteNode(TweenNode* node, bool kill) {
  if (!node || node->killed || node->parent) return;
  Scope scope;
  double end = node->FullDuration();
  if (!std::isfinite(end)) {
    // An endless tween completes at the end of the loop it is in.
    const double elapsed = std::max(0.0, node->position - node->delay);
    const double loops = node->duration > 0 ? std::floor(elapsed / node->duration) + 1 : 1;
    end = node->delay + loops * node->duration;
  }
  if (node->position < end) node->position = end;
  // A tween still in its delay begins here, reading its start value before the jump. The node's
  // own onUpdate is not called on this path.
  node->GoTo(end);
  if (node->killed) return;
  if (node->dead) {
    Kill(node);
    return;
  }
  node->complete = true;
  if (!node->completeFired) {
    node->completeFired = true;
    if (node->onComplete) {
      auto fn = node->onComplete;
      fn();
    }
  }
  if (!node->killed && (kill || node->autoKill)) Kill(node);
}

void TweenSystem::RestartNode(TweenNode* node) {
  if (!node || node->killed || node->parent) return;
  Scope scope;
  node->Rewind();
  // Rewinding a sequence can run nested onUpdate callbacks, and one of them may kill this node.
  if (node->killed) return;
  node->position = 0;
  node->complete = false;
  node->completeFired = false;
  node->paused = false;
}

}  // namespace engine::detail
