#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {
struct Fader : Component {
  float alpha = 1;
  int writes = 0;
};
}  // namespace

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesTheEaseCurveAndCompletesOnce) {
  Object* o = Make();
  int completes = 0;
  Tween t = Tweens::Move(o, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  // The start is read on the first run, not at creation.
  o->SetPosition({2, 0, 0});
  Run(0.5);
  EXPECT_NEAR(o->Position().x, 3, 1e-5f);
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5);
  EXPECT_EQ(o->Position(), Vector3(4, 0, 0));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  Run(0.5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndDelayHoldsTheStartBack) {
  Object* o = Make();
  Tweens::LocalMoveY(o, 1, 1).SetDelay(0.5f);
  Run(0.25);
  o->SetLocalPosition({5, -1, 0});  // still in the delay: this is the start it will read
  Run(0.75);
  // 0.5 s into the move: OutQuad(0.5) = 0.75 of the way from -1 to 1; x is left alone.
  EXPECT_NEAR(o->LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(o->LocalPosition().x, 5);
}

TEST_F(TweenTest, ZeroDurationTweenLandsAndCompletesOnItsFirstUpdate) {
  Object* o = Make();
  bool done = false;
  Tweens::Move(o, {1, 2, 3}, 0).OnComplete([&] { done = true; });
  engine.Frame(tween_test::kStep);
  EXPECT_EQ(o->Position(), Vector3(1, 2, 3));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  Object* a = Make("a");
  Object* b = Make("b");
  Object* c = Make("c");
  bool yoyoDone = false;
  // The camera shake's shape: a relative move there and back, then complete.
  Tweens::LocalMove(a, {0, -1, 0}, 1).SetRelative().SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo).OnComplete([&] { yoyoDone = true; });
  Tweens::LocalMoveX(b, 1, 1).SetEase(Ease::Linear).SetLoops(-1);
  Tweens::LocalMoveX(c, 1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  a->SetLocalPosition({0, 10, 0});

  Run(0.5);
  EXPECT_NEAR(a->LocalPosition().y, 9.5f, 1e-5f);
  Run(1.0);  // 1.5 s: half way back
  EXPECT_NEAR(a->LocalPosition().y, 9.5f, 1e-5f);
  EXPECT_NEAR(b->LocalPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(c->LocalPosition().x, 0.5f, 1e-5f);
  EXPECT_FALSE(yoyoDone);
  Run(0.5);  // 2 s: back at the start
  EXPECT_NEAR(a->LocalPosition().y, 10, 1e-5f);
  EXPECT_TRUE(yoyoDone);
  Run(1.25);  // 3.25 s: restart is a quarter into loop 4, yoyo a quarter back from the end
  EXPECT_NEAR(b->LocalPosition().x, 0.25f, 1e-5f);
  EXPECT_NEAR(c->LocalPosition().x, 0.75f, 1e-5f);
  EXPECT_EQ(Tweens::ActiveCount(), 2);  // endless ones never complete
}

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeRuns) {
  Object* game = Make("game");
  Object* real = Make("real");
  Tweens::MoveX(game, 1, 1).SetEase(Ease::Linear);
  Tweens::MoveX(real, 1, 1).SetEase(Ease::Linear).SetRealTime();
  Run(0.25);
  Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(game->Position().x, 0.25f, 1e-5f);
  EXPECT_NEAR(real->Position().x, 0.75f, 1e-5f);
  Time::SetTimeScale(1);
  Run(0.25);
  EXPECT_NEAR(game->Position().x, 0.5f, 1e-5f);
  EXPECT_EQ(real->Position().x, 1);
}

TEST_F(TweenTest, RotationsTakeTheShorterWay) {
  Object* euler = Make("euler");
  Object* quat = Make("quat");
  euler->SetLocalEulerAngles({0, 350, 0});
  Tweens::LocalRotate(euler, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Tweens::LocalRotateQuaternion(quat, math::Euler(0, 90, 0), 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_LT(math::Angle(euler->LocalRotation(), math::Identity()), 0.01f);  // through 0, not 180
  EXPECT_NEAR(math::Angle(quat->LocalRotation(), math::Euler(0, 45, 0)), 0, 0.05f);
  Run(0.5);
  EXPECT_NEAR(math::Angle(euler->LocalRotation(), math::Euler(0, 10, 0)), 0, 0.05f);
  // A relative Euler tween turns the full amount asked: 360 is one whole turn.
  Object* spin = Make("spin");
  Tweens::Rotate(spin, {0, 360, 0}, 1).SetRelative().SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(math::Angle(spin->Rotation(), math::Euler(0, 180, 0)), 0, 0.05f);
}

TEST_F(TweenTest, GenericTweensWriteThroughTheSetter) {
  Fader* f = Make()->AddComponent<Fader>();
  Color tint = Color::Black();
  Vector2 anchored(0, 0);
  Tweens::To(f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1)
      .SetEase(Ease::InCubic);
  Tweens::To(f, [&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Tweens::To(f, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(0, 100), 1)
      .SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(f->alpha, 0.875f, 1e-5f);
  EXPECT_NEAR(tint.g, 0.25f, 1e-5f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
  EXPECT_NEAR(anchored.y, 50, 1e-4f);
}

TEST_F(TweenTest, TextIsWrittenLetterByLetterWithTagsWhole) {
  Object* o = Make();
  std::vector<std::string> shown;
  const std::string text = "Hi <color=#fadd07>there</color>!";  // 9 visible characters
  Tweens::Text(o, [&](const std::string& s) { shown.push_back(s); }, text, 9.0f / 16)
      .SetEase(Ease::Linear);
  Run(5.0 / 16);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Hi <color=#fadd07>th</color>");
  Run(4.0 / 16);
  EXPECT_EQ(shown.back(), text);
  // One write per new letter, never a repeat.
  EXPECT_EQ(shown.size(), 9u);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Object* a = Make("a");
  Object* b = Make("b");
  Fader* fa = a->AddComponent<Fader>();
  bool aCompleted = false;
  Tweens::MoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { aCompleted = true; });
  Tweens::Scale(a, 2, 1);
  Tweens::To(fa, [fa] { return fa->alpha; }, [fa](float v) { fa->alpha = v; }, 0.0f, 1);
  Tweens::MoveX(b, 1, 1).SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(a), 2);  // the component's tween is its own target's
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening(fa));
  Run(0.25);
  EXPECT_NEAR(a->Position().x, 0.25f, 1e-5f);
  EXPECT_NEAR(b->Position().x, 0.5f, 1e-5f);
  EXPECT_FALSE(aCompleted);

  // Killing with complete jumps to the end and runs OnComplete.
  bool bCompleted = false;
  Tweens::MoveY(b, 3, 1).OnComplete([&] { bCompleted = true; });
  EXPECT_EQ(Tweens::Kill(b, true), 2);
  EXPECT_EQ(b->Position(), Vector3(1, 3, 0));
  EXPECT_TRUE(bCompleted);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  Object* o = Make();
  Fader* f = Make("f")->AddComponent<Fader>();
  int updates = 0, completes = 0;
  Tweens::MoveX(o, 1, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  // The setter touches the component through a raw pointer: it must never run once freed.
  Tweens::To(f, [f] { return f->alpha; }, [f](float v) { f->alpha = v; ++f->writes; }, 0.0f, 1)
      .OnComplete([&] { ++completes; });
  Run(0.25);
  const int before = updates;
  o->Destroy();
  f->GetObject()->Destroy();
  Run(1.5);  // freed at the end of the first of these frames
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartKillAndClearTweens) {
  Object* o = Make();
  Object* other = Make("other");
  Tween otherTween = Tweens::MoveX(other, 1, 10);
  // The ball placement's shape: when one move ends the next begins on the same object.
  Tweens::MoveX(o, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::MoveX(o, 0, 0.5f).SetEase(Ease::Linear);
    otherTween.Kill();
  });
  Run(0.5);
  EXPECT_EQ(o->Position().x, 1);
  EXPECT_FALSE(otherTween.IsActive());
  Run(0.25);
  EXPECT_NEAR(o->Position().x, 0.5f, 1e-5f);

  // A tween restarted from its own OnComplete plays again instead of being freed.
  int plays = 0;
  Tween again;
  again = Tweens::MoveY(other, 1, 0.25f).OnComplete([&] {
    if (++plays < 2) again.Restart();
  });
  Run(0.5);
  EXPECT_EQ(plays, 2);
  EXPECT_FALSE(again.IsActive());

  // A tween that kills itself from OnUpdate, and one that clears everything from OnComplete.
  Tween self;
  self = Tweens::MoveY(o, 1, 1).OnUpdate([&] { self.Kill(); });
  Tweens::MoveZ(other, 1, 0).OnComplete([] { Tweens::Clear(); });
  Run(0.25);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StaleHandleNeverReachesANewerTween) {
  Object* o = Make();
  Tween old = Tweens::MoveX(o, 1, 0.0625f);
  Run(0.0625);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = Tweens::MoveX(o, 5, 1);  // may reuse the freed slot
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());

  fresh.Pause();
  const float x = o->Position().x;
  Run(0.25);
  EXPECT_EQ(o->Position().x, x);
  fresh.Play();
  Run(0.25);
  EXPECT_GT(o->Position().x, x);

  // Auto-kill off: the tween waits at its end and can be replayed.
  Tween pulse = Tweens::Scale(o, 2, 0.25f).SetEase(Ease::Linear).SetAutoKill(false);
  Run(0.5);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_TRUE(pulse.IsComplete());
  pulse.Restart();
  EXPECT_EQ(o->LocalScale(), Vector3(1));
  Run(0.125);
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
}
