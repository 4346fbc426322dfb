#pragma once
// The tween library's internals: the nodes behind the handles and the table that owns them.
// Only the tween sources include this; game and UI code use tween.h.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::detail {

class SequenceNode;

/// What one GoTo did: nothing (still in its delay, unchanged, or its target is gone), moved,
/// or moved onto the end of its last loop.
enum class TweenStep { Idle, Moved, Finished };

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // ---- settings ----
  float duration = 0;  // seconds of one loop
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Default;
  std::function<float(float)> customEase;
  bool relative = false;
  bool realTime = false;
  bool autoKill = true;
  TweenTarget target;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // ---- state ----
  TweenId id;
  SequenceNode* parent = nullptr;  // set once it belongs to a sequence
  bool killed = false;
  bool dead = false;     // its target went away
  bool paused = false;
  bool started = false;  // ran past its delay once: start values read
  bool complete = false;
  bool completeFired = false;
  double position = 0;  // top level: seconds run, delay included
  double lastGoTo = -1;

  virtual bool IsSequence() const { return false; }
  /// Loops as they count here: an endless tween inside a sequence plays once.
  int EffectiveLoops() const { return loops < 0 && parent ? 1 : loops; }
  /// Delay plus every loop; infinite for an endless top-level tween.
  double FullDuration() const;
  /// The eased share for progress `fraction`.
  float Eased(float fraction) const;
  /// Puts the tween at `pos` seconds from its own start (delay included).
  TweenStep GoTo(double pos);
  /// Back to the start values (a tween that has not started is left alone).
  void Rewind();
  /// True when this node or a sequence holding it was killed or lost its target.
  bool Halted() const;

 protected:
  /// First run past the delay: read the start values.
  virtual void Begin() = 0;
  /// Shows the state `seconds` into loop `loop` (already reversed on a yoyo's way back);
  /// fraction = seconds / duration.
  virtual void Apply(long long loop, double seconds, float fraction) = 0;
  virtual void RewindToStart() = 0;
};

// ---- interpolation of the tweened value types (unclamped: OutBack overshoots) ----
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}
inline float Offset(float start, float by) { return start + by; }
inline Vector2 Offset(const Vector2& start, const Vector2& by) { return start + by; }
inline Vector3 Offset(const Vector3& start, const Vector3& by) { return start + by; }
inline Color Offset(const Color& s, const Color& by) {
  return {s.r + by.r, s.g + by.g, s.b + by.b, s.a + by.a};
}
inline Quaternion Offset(const Quaternion& start, const Quaternion& by) { return start * by; }

/// A value behind a getter and a setter, from its value at the start to an end value.
template <class T>
class ValueNode : public TweenNode {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T endValue{};

 protected:
  void Begin() override {
    start_ = get();
    end_ = relative ? Offset(start_, endValue) : endValue;
    if constexpr (std::is_same_v<T, Quaternion>) {
      // The shorter way round: q and -q are the same rotation.
      if (glm::dot(start_, end_) < 0) end_ = -end_;
    }
  }
  void Apply(long long, double, float fraction) override {
    set(Interpolate(start_, end_, Eased(fraction)));
  }
  void RewindToStart() override { set(start_); }

 private:
  T start_{};
  T end_{};
};

/// Euler angles in degrees; without SetRelative each angle turns the shorter way.
class EulerNode : public TweenNode {
 public:
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
  Vector3 endValue{0};

 protected:
  void Begin() override;
  void Apply(long long, double, float fraction) override {
    set(start_ + change_ * Eased(fraction));
  }
  void RewindToStart() override { set(start_); }

 private:
  Vector3 start_{0};
  Vector3 change_{0};
};

/// Text written letter by letter.
class TextNode : public TweenNode {
 public:
  std::function<void(const std::string&)> set;
  std::string text;
  bool richText = true;

 protected:
  void Begin() override;
  void Apply(long long, double, float fraction) override;
  void RewindToStart() override;

 private:
  int length_ = 0;
  int shown_ = -1;
};

class SequenceNode : public TweenNode {
 public:
  struct Element {
    TweenNode* node = nullptr;      // a nested tween, or
    std::function<void()> callback;  // a callback at `start`
    double start = 0;
    bool fired = false;
  };

  bool IsSequence() const override { return true; }
  /// False (and a log line) when the sequence is locked or the tween cannot join it.
  bool Add(TweenNode* node, double at);
  void AddCallback(std::function<void()> fn, double at);
  void AddInterval(double seconds);
  bool Locked() const { return started || parent != nullptr; }

  std::vector<Element> elements;  // by start time, insertion order among equals
  double lastInsertTime = 0;      // where Join puts the next tween

 protected:
  void Begin() override;
  void Apply(long long loop, double seconds, float fraction) override;
  void RewindToStart() override;

 private:
  void Insert(Element e);
  /// Moves every element the span from..to touches, in time order (reverse order backwards).
  void Sweep(double from, double to);
  bool Visit(Element& e, double from, double to, bool forward);

  long long lastLoop_ = 0;
  double lastPos_ = 0;
};

/// Owns every node. Nodes are freed only when no update or callback is running, so a pointer
/// taken during an update stays valid until it ends.
class TweenSystem {
 public:
  static TweenSystem& Get();
  TweenSystem() { slots_.emplace_back(); }  // index 0 is "none"

  TweenId Add(std::unique_ptr<TweenNode> node);
  TweenNode* Find(TweenId id) const;
  /// Marks the node and everything nested in it killed; freed at the next compaction.
  void Kill(TweenNode* node);
  /// Jumps a top-level node to its end, runs OnComplete, and kills it if asked or auto-kill.
  void CompleteNode(TweenNode* node, bool kill);
  void RestartNode(TweenNode* node);
  /// Advances one top-level node by its step's seconds and runs its callbacks.
  void Advance(TweenNode* node, double seconds);
  void Compact();

  std::vector<TweenNode*> active;  // top-level nodes, creation order (nested ones until compacted)
  int depth = 0;                   // > 0 while updating or running callbacks

  /// Holds compaction back for its lifetime; compacts when the outermost one ends.
  struct Scope {
    Scope() { ++Get().depth; }
    ~Scope() {
      if (--Get().depth == 0) Get().Compact();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  struct Slot {
    std::unique_ptr<TweenNode> node;
    std::uint32_t generation = 1;
  };
  void Free(TweenNode* node);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine::detail
