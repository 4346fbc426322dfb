#pragma once
// Tweens: values that move from where they are to where they should be over a few seconds,
// advanced by the frame loop after Update and routines, before LateUpdate.
//
//   Tweens::Move(piece, target, 0.5f).SetEase(Ease::OutCubic).OnComplete([this] { Ready(); });
//   Tweens::LocalMove(camera, {0, -0.15f, 0}, 0.15f).SetRelative().SetLoops(2, LoopType::Yoyo);
//
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Scale(cup, 0.8f, 0.3f).SetEase(Ease::OutBack))
//    .Join(Tweens::To(cupImage, getAlpha, setAlpha, 1.0f, 0.3f).SetEase(Ease::InQuad))
//    .AppendInterval(0.5f)
//    .AppendCallback([this] { ActionComplete(); });
//
// Rules:
// - A tween reads its start value the first time it runs after its delay, not when it is made:
//   place the object first or after, in the same frame, as is convenient.
// - Every tween has a target (the object or component it writes to). When the target is
//   destroyed (Destroy called, or already freed) the tween stops silently: no further writes,
//   no OnUpdate, no OnComplete. Tweens::Kill(target) stops all top-level tweens of one target.
// - Game time by default: a time scale of 0 freezes a tween. SetRealTime() runs it on
//   unscaled time instead (menus and dialogs shown during a pause).
// - Only the dt the frame loop passes moves tweens: the same frames give the same values.
// - Callbacks may create, kill and complete tweens (their own included) and destroy objects.
//   A tween made inside a callback first moves in the next Tweens::Update.
// - Loops: a count, or -1 for ever. Restart jumps back to the start value each loop; Yoyo
//   plays forwards then backwards (2 loops = there and back). The delay runs once, before the
//   first loop. OnComplete runs after the last loop; an endless tween never completes.
// - A completed tween is freed (unless SetAutoKill(false)); handles to freed tweens read as
//   inactive and every call on them does nothing, so a handle may be kept safely.
// - A tween added to a sequence belongs to it: it runs on the sequence's clock (its own
//   SetRealTime and Pause are ignored), it must not have run yet, and an endless loop counts as
//   one loop there. Its OnComplete and OnUpdate still run. A sequence is locked once it runs.
// - Ease::Default is OutQuad for tweens; a sequence runs linearly unless it is given an ease,
//   which then shapes the sequence's whole timeline.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Component;

enum class LoopType { Restart, Yoyo };

/// What a tween writes to, for its lifetime and for Tweens::Kill: an object, a component, or
/// nothing (the tween then runs until it ends or is killed).
class TweenTarget {
 public:
  enum class Kind { None, Object, Component };

  TweenTarget() = default;
  TweenTarget(Object* object);        // NOLINT: implicit by design
  TweenTarget(Component* component);  // NOLINT: implicit by design
  template <class T>
  TweenTarget(const Ref<T>& ref)  // NOLINT: implicit by design
      : id_(ref.Id()),
        kind_(std::is_base_of_v<Component, T> ? Kind::Component : Kind::Object) {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, Object>,
                  "a tween target is a Ref<Object> or a Ref to a component");
  }

  /// False once the target is destroyed (or was never set to a live one); always true for None.
  bool Alive() const;
  Kind GetKind() const { return kind_; }
  HandleId Id() const { return id_; }
  bool operator==(const TweenTarget& other) const {
    return kind_ == other.kind_ && id_ == other.id_;
  }

 private:
  HandleId id_;
  Kind kind_ = Kind::None;
};

/// A tween's handle: an index and a generation, so a freed tween's handle can never reach a
/// newer one.
struct TweenId {
  std::uint32_t index = 0;  // 0: none
  std::uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

/// Control and queries shared by tweens and sequences. Every call on an inactive handle does
/// nothing; calls on a tween that belongs to a sequence act through the sequence only.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  /// Alive: made, not killed, not freed (a completed tween with auto-kill off stays active).
  bool IsActive() const;
  /// Active, not paused and not completed.
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds of one loop, or of all loops and the delay (infinite for endless loops).
  float Duration(bool includeLoops = false) const;
  /// Seconds the tween has run, delay included.
  float Elapsed() const;

  /// Stops it. With complete, it first jumps to its end state (the end of the current loop
  /// for an endless one) and runs OnComplete.
  void Kill(bool complete = false);
  /// Jumps to the end and runs OnComplete; freed unless auto-kill is off.
  void Complete();
  void Pause();
  void Play();
  /// Back to the start values, delay included, and playing.
  void Restart();

  TweenId Id() const { return id_; }
  bool operator==(const TweenHandle& other) const { return id_ == other.id_; }

 protected:
  void SetEaseImpl(Ease ease);
  void SetCustomEaseImpl(std::function<float(float)> ease);
  void SetLoopsImpl(int loops, LoopType type);
  void SetDelayImpl(float seconds);
  void SetRelativeImpl(bool relative);
  void SetRealTimeImpl(bool realTime);
  void SetAutoKillImpl(bool autoKill);
  void SetTargetImpl(TweenTarget target);
  void OnCompleteImpl(std::function<void()> fn);
  void OnUpdateImpl(std::function<void()> fn);

  TweenId id_;
};

namespace detail {
/// The chainable settings, returning the handle's own type so a Sequence stays a Sequence.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) {
    SetEaseImpl(ease);
    return Me();
  }
  /// A custom shape: progress 0..1 in, share of the change out.
  Self& SetEase(std::function<float(float)> ease) {
    SetCustomEaseImpl(std::move(ease));
    return Me();
  }
  /// The curve read over progress 0..1.
  Self& SetEase(const AnimationCurve& curve) {
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
  }
  /// loops: how many times it plays (1 by default), -1 for ever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    SetLoopsImpl(loops, type);
    return Me();
  }
  /// Seconds to wait before the first loop.
  Self& SetDelay(float seconds) {
    SetDelayImpl(seconds);
    return Me();
  }
  /// The end value is an offset from the start value (a rotation: applied after the start).
  Self& SetRelative(bool relative = true) {
    SetRelativeImpl(relative);
    return Me();
  }
  /// Run on unscaled time, regardless of the time scale.
  Self& SetRealTime(bool realTime = true) {
    SetRealTimeImpl(realTime);
    return Me();
  }
  /// With false, a completed tween stays (paused at its end) until killed; Restart replays it.
  Self& SetAutoKill(bool autoKill) {
    SetAutoKillImpl(autoKill);
    return Me();
  }
  /// Ties the tween's life to a target (sequences have none unless given one).
  Self& SetTarget(TweenTarget target) {
    SetTargetImpl(target);
    return Me();
  }
  /// Runs once after the last loop (not when killed, not when the target is destroyed).
  Self& OnComplete(std::function<void()> fn) {
    OnCompleteImpl(std::move(fn));
    return Me();
  }
  /// Runs after every step that moved the tween.
  Self& OnUpdate(std::function<void()> fn) {
    OnUpdateImpl(std::move(fn));
    return Me();
  }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};
}  // namespace detail

class Tween : public detail::TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;
};

/// A timeline of tweens, intervals and callbacks, itself a tween (it loops, eases, nests).
class Sequence : public detail::TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;
  operator Tween() const { return Tween(id_); }  // NOLINT: a sequence nests like a tween

  /// Adds the tween at the current end of the sequence.
  Sequence& Append(const TweenHandle& tween);
  /// Adds the tween at the start time of the last tween, interval or callback added: they run
  /// together.
  Sequence& Join(const TweenHandle& tween);
  /// Adds the tween at `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenHandle& tween);
  /// Extends the sequence by a pause.
  Sequence& AppendInterval(float seconds);
  /// Runs fn when the sequence reaches its current end (going forwards).
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);
};

class Tweens {
 public:
  // ---- object transforms (the object is the target; a null object gives an inactive tween) ----
  static Tween Move(Object* object, const Vector3& to, float seconds);
  static Tween MoveX(Object* object, float to, float seconds);
  static Tween MoveY(Object* object, float to, float seconds);
  static Tween MoveZ(Object* object, float to, float seconds);
  static Tween LocalMove(Object* object, const Vector3& to, float seconds);
  static Tween LocalMoveX(Object* object, float to, float seconds);
  static Tween LocalMoveY(Object* object, float to, float seconds);
  static Tween LocalMoveZ(Object* object, float to, float seconds);
  /// World rotation to Euler angles (degrees), each angle taking its shorter way round; with
  /// SetRelative the angles are added as given (360 is a full turn).
  static Tween Rotate(Object* object, const Vector3& eulerDegrees, float seconds);
  static Tween LocalRotate(Object* object, const Vector3& eulerDegrees, float seconds);
  /// Spherical interpolation to a rotation.
  static Tween RotateQuaternion(Object* object, const Quaternion& to, float seconds);
  static Tween LocalRotateQuaternion(Object* object, const Quaternion& to, float seconds);
  static Tween Scale(Object* object, const Vector3& to, float seconds);
  static Tween Scale(Object* object, float uniform, float seconds);

  // ---- generic: any value behind a getter and a setter ----
  /// Tweens the value that `get` reads to `end`, writing it through `set`. T (taken from
  /// `end`) is float, Vector2, Vector3 or Color. The target guards the calls: once it is
  /// destroyed neither function is called again, so they may capture raw pointers into it.
  template <class T>
  static Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                  std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                      std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                  "Tweens::To tweens float, Vector2, Vector3 or Color (write 1.0f, not 1)");
    return ToImpl(target, std::move(get), std::move(set), end, seconds);
  }
  /// Writes `text` letter by letter from an empty text: each step sets the prefix holding the
  /// eased share of its visible characters (see VisiblePrefix in engine/core/rich_text.h: tags stay whole and are closed).
  /// The setter runs only when another letter shows; the last write is `text` exactly.
  static Tween Text(TweenTarget target, std::function<void(const std::string&)> set,
                    std::string text, float seconds, bool richText = true);

  static Sequence CreateSequence();

  // ---- control ----
  /// Kills every top-level tween of the target (not those inside sequences); returns how many.
  static int Kill(TweenTarget target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(TweenTarget target);
  /// Top-level tweens and sequences alive.
  static int ActiveCount();

  // ---- written by the frame loop ----
  /// Advances game-time tweens by dt and real-time ones by unscaledDt (seconds).
  static void Update(float dt, float unscaledDt);
  /// Frees every tween without callbacks (a new engine, shutdown).
  static void Clear();

 private:
  static Tween ToImpl(TweenTarget, std::function<float()>, std::function<void(float)>, float, float);
  static Tween ToImpl(TweenTarget, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
  static Tween ToImpl(TweenTarget, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
  static Tween ToImpl(TweenTarget, std::function<Color()>, std::function<void(Color)>, Color, float);
};

}  // namespace engine
