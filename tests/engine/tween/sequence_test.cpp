#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenFixture;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunOnOneTimeline) {
  Object* o = Make();
  std::vector<std::string> log;
  auto at = [&](const char* what) { log.push_back(Str(what, "@", Time::RealTime())); };
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::MoveX(o, 1, 1).SetEase(Ease::Linear).OnComplete([&] { at("first"); }))
      .Join(Tweens::Scale(o, 2, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      // Reads its start when the sequence reaches it: where the first move ended.
      .Append(Tweens::MoveX(o, 3, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { at("callback"); })
      .OnComplete([&] { at("sequence"); });
  EXPECT_EQ(s.Duration(), 2.5f);

  Run(0.25);
  EXPECT_NEAR(o->Position().x, 0.25f, 1e-5f);
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
  Run(0.75);  // 1.0
  EXPECT_EQ(o->Position().x, 1);
  EXPECT_EQ(o->LocalScale().x, 2);
  Run(0.5);  // 1.5: the interval
  EXPECT_EQ(o->Position().x, 1);
  Run(0.5);  // 2.0
  EXPECT_NEAR(o->Position().x, 2, 1e-5f);
  EXPECT_EQ(log.size(), 1u);
  Run(0.5);  // 2.5
  EXPECT_EQ(o->Position().x, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "callback@2.5", "sequence@2.5"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, InsertPlacesATweenAtATime) {
  Object* o = Make();
  Sequence s = Tweens::CreateSequence();
  s.AppendInterval(1).Insert(0.5f, Tweens::MoveY(o, 1, 0.5f).SetEase(Ease::Linear));
  Run(0.5);
  EXPECT_EQ(o->Position().y, 0);
  Run(0.25);
  EXPECT_NEAR(o->Position().y, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsRewindWithoutLaterTweensOverwritingEarlierOnes) {
  // The pop of a score text: up to 2 then back to 1, here twice over.
  Object* o = Make();
  int callbacks = 0;
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Scale(o, 2, 1).SetEase(Ease::Linear))
      .Append(Tweens::Scale(o, 1, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2);
  Run(1.5);
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
  Run(1.0);  // 2.5: half way up again in the second loop
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
  EXPECT_EQ(callbacks, 1);
  Run(1.5);
  EXPECT_NEAR(o->LocalScale().x, 1, 1e-5f);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  Object* o = Make();
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::MoveX(o, 1, 1).SetEase(Ease::Linear))
      .Append(Tweens::MoveY(o, 1, 1).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Run(2.5);  // half a second back from the end: y is on its way down, x still at its end
  EXPECT_NEAR(o->Position().y, 0.5f, 1e-5f);
  EXPECT_EQ(o->Position().x, 1);
  Run(1.0);
  EXPECT_NEAR(o->Position().x, 0.5f, 1e-5f);
  EXPECT_EQ(o->Position().y, 0);
  Run(0.5);
  EXPECT_EQ(o->Position(), Vector3(0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
  Object* o = Make();
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::MoveX(o, 1, 1).SetEase(Ease::Linear))
      .Join(Tweens::Scale(o, 0, 1).SetEase(Ease::Linear))
      .SetEase(Ease::InCubic);
  Run(0.5);
  EXPECT_NEAR(o->Position().x, 0.125f, 1e-5f);
  EXPECT_NEAR(o->LocalScale().x, 0.875f, 1e-5f);
}

TEST_F(SequenceTest, NestedTweensFollowTheSequencesClockAndTarget) {
  Object* o = Make();
  Object* gone = Make("gone");
  Tween inner = Tweens::MoveX(o, 1, 1).SetEase(Ease::Linear).SetRealTime().SetLoops(-1);
  Sequence s = Tweens::CreateSequence();
  s.Append(inner).Join(Tweens::MoveX(gone, 1, 1)).SetTarget(o);
  inner.Pause();  // acts through the sequence only
  Run(0.25);
  gone->Destroy();  // its tween goes quiet; the sequence goes on
  Time::SetTimeScale(0);
  Run(0.25);  // the sequence runs on game time, so does what it holds
  EXPECT_NEAR(o->Position().x, 0.25f, 1e-5f);
  Time::SetTimeScale(1);
  Run(1.0);  // an endless loop plays once inside a sequence
  EXPECT_EQ(o->Position().x, 1);
  EXPECT_FALSE(s.IsActive());

  // A running tween cannot join; a sequence is locked once it runs.
  Tween running = Tweens::MoveY(o, 1, 1);
  Run(0.0625);
  Sequence late = Tweens::CreateSequence();
  late.AppendInterval(1).Append(running);
  EXPECT_EQ(late.Duration(), 1);
  Run(0.0625);
  late.AppendInterval(1);
  EXPECT_EQ(late.Duration(), 1);
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_TRUE(running.IsPlaying());
}

TEST_F(SequenceTest, KillingTheTargetOfASequenceStopsItMidway) {
  Object* cup = Make();
  bool completed = false, called = false;
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Scale(cup, 0.8f, 0.5f))
      .AppendCallback([&] { called = true; })
      .SetTarget(cup)
      .OnComplete([&] { completed = true; });
  Run(0.25);
  EXPECT_EQ(Tweens::Kill(cup), 1);
  Run(0.5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(completed);

  // Kill with complete runs what is left, callbacks included.
  Sequence t = Tweens::CreateSequence();
  t.Append(Tweens::MoveX(cup, 2, 1)).AppendCallback([&] { called = true; });
  t.Kill(true);
  EXPECT_TRUE(called);
  EXPECT_EQ(cup->Position().x, 2);
}
